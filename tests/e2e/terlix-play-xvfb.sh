#!/usr/bin/env bash
# A test of the quiz played on a real X display (Xvfb) through the sdl backend, on the real data
# file, with xdotool as the user: an area question, the blinking after a press on the sea, the
# score report of End Test, a capital question's list, and Exit. Screenshots of the whole display
# are kept in OUTPUT_DIR (terlix-sdl-area-question.png, -blinking-area, -score-report,
# -city-question) and checked pixel by pixel.
#
#   terlix-play-xvfb.sh TERLIX DATA_FILE MAP_BMP OUTPUT_DIR
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 4 "TERLIX DATA_FILE MAP_BMP OUTPUT_DIR" "$@"
e2e_on_display 1024x768x24 "$@"
terlix=$1
data=$2
map=$3
out=$4
e2e_need xdotool xwd convert python3

mkdir -p "$out"
rm -f "$out"/terlix-sdl-area-question.png "$out"/terlix-sdl-blinking-area.png \
  "$out"/terlix-sdl-score-report.png "$out"/terlix-sdl-city-question.png
e2e_workspace sdl
pid=""
e2e_stop_at_exit pid
# The quiz runs in a folder of its own, beside the platform root, with its data file.
work="$root/quiz"
mkdir "$work"
cp "$data" "$work/Terlix.dat"
e2e_log "$work/terlix.log" "the program"
# at X Y: a point of the main window's client area on the screen.
at() { echo "$((X + $1)) $((Y + $2))"; }
click_at() { xdotool mousemove $(at "$1" "$2") click 1; }
colour_at() { pixel "$1" $(at "$2" "$3"); }
# whitened BEFORE AFTER: how many pixels of the map that are green in BEFORE are white in AFTER.
whitened() {
  python3 - "$1" "$2" "$X" "$Y" <<'PY'
import subprocess, sys
def load(path, x, y):
    return subprocess.run(["convert", path, "-crop", "632x420+%s+%s" % (x, y), "+repage",
                           "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
before, after = (load(p, sys.argv[3], sys.argv[4]) for p in sys.argv[1:3])
print(sum(1 for i in range(0, len(before), 3)
          if before[i:i + 3] == b"\x00\x80\x00" and after[i:i + 3] == b"\xff\xff\xff"))
PY
}
gone() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not close"
}

(cd "$work" && exec "$terlix") >"$work/terlix.log" 2>&1 &
pid=$!
wid=$(window_titled Vandomar)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 0.5  # the start-up timer has fired: the map is read and shown behind the About pane

# OK on the About pane: the map shows. The mouse then rests on the sea, so that no state is
# highlighted in the picture the blinking is compared with.
click_at 310 365
xdotool mousemove $(at 10 10)
map_shown=""
for _ in $(seq 300); do
  shot "$work/map.png"
  map_shown=1
  for p in "51 200" "568 200" "310 365" "300 200"; do
    set -- $p
    [ "$(colour_at "$work/map.png" "$1" "$2")" = "$(pixel "$map" "$1" "$2")" ] || map_shown=""
  done
  [ -n "$map_shown" ] && break
  sleep 0.1
done
[ -n "$map_shown" ] || fail "the map does not show where the About pane was after OK"
echo "ok: the map shows where the About pane was after OK"

# Start Test, and OK in Include Questions: only states are asked.
click_at 403 436
dialog=$(window_titled "Include Questions")
eval "$(xdotool getwindowgeometry --shell --prefix D_ "$dialog")"
xdotool mousemove $((D_X + 112)) $((D_Y + 186)) click 1  # OK
gone "Include Questions"
asked=""
for _ in $(seq 300); do
  shot "$out/terlix-sdl-area-question.png"
  darkest=$(convert "$out/terlix-sdl-area-question.png" -crop "200x20+$((X + 6))+$((Y + 426))" \
    +repage -format '%[fx:int(255*minima.minima)]' info:)
  [ "$darkest" -eq 0 ] && { asked=1; break; }
  sleep 0.1
done
[ -n "$asked" ] || fail "no question in the status field"
echo "screenshot: $out/terlix-sdl-area-question.png"
[ "$(colour_at "$out/terlix-sdl-area-question.png" 300 200)" = "0,128,0" ] || fail "the map"
echo "ok: a state's name in the status field over the map"

# A press on the sea: the asked state blinks white, and comes back.
click_at 10 10
# The screen is dumped as fast as xwd goes for three seconds and only then looked at, so that
# slow screenshots on a busy machine cannot keep falling in step with the blinking.
end=$(($(date +%s%N) + 3000000000))
shots=0
while [ "$(date +%s%N)" -lt "$end" ]; do
  shots=$((shots + 1))
  xwd -root -silent >"$work/blink$shots.xwd"
done
seen_white=""
back=""
counts=""
for i in $(seq "$shots"); do
  convert "xwd:$work/blink$i.xwd" "png:$work/blink$i.png"
  n=$(whitened "$work/map.png" "$work/blink$i.png")
  counts="$counts $n"
  if [ "$n" -gt 0 ] && [ -z "$seen_white" ]; then
    seen_white=$i
    cp "$work/blink$i.png" "$out/terlix-sdl-blinking-area.png"
    echo "screenshot: $out/terlix-sdl-blinking-area.png"
  fi
  [ -n "$seen_white" ] && [ "$n" -eq 0 ] && back=$i
done
[ -n "$seen_white" ] ||
  fail "no area turned white after a wrong press (white pixels by screenshot:$counts)"
echo "ok: after a press on the sea $(whitened "$work/map.png" "$out/terlix-sdl-blinking-area.png") pixels of the asked area blink white"
[ -n "$back" ] || fail "the blinking area did not get its colour back (white pixels by screenshot:$counts)"
[ "$n" -eq 0 ] || fail "the area is still white after the blinking (white pixels by screenshot:$counts)"
echo "ok: and get their colour back, the last time three seconds after the press"

# End Test: the score report.
sleep 2.5
click_at 403 436
score=$(window_titled Score)
eval "$(xdotool getwindowgeometry --shell --prefix S_ "$score")"
for _ in $(seq 300); do
  shot "$out/terlix-sdl-score-report.png"
  [ "$(brightest "$out/terlix-sdl-score-report.png" "$((S_X + 20))" "$((S_Y + 20))" 40 20)" -gt 0 ] && break
  sleep 0.1
done
echo "screenshot: $out/terlix-sdl-score-report.png"
[ "$S_WIDTH" -gt 400 ] && [ "$S_HEIGHT" -gt 180 ] || fail "the score report is ${S_WIDTH} x ${S_HEIGHT}"
light=$(brightest "$out/terlix-sdl-score-report.png" "$((S_X + 20))" "$((S_Y + 20))" 40 20)
[ "$light" -gt 0 ] || fail "the score report shows nothing"
xdotool mousemove "$((S_X + S_WIDTH / 2))" "$((S_Y + S_HEIGHT / 2))" key Return
gone Score
echo "ok: End Test shows the score report, and Enter closes it"

# Start Test with the capitals only: a list of cities in the middle of the map.
click_at 403 436
dialog=$(window_titled "Include Questions")
eval "$(xdotool getwindowgeometry --shell --prefix D_ "$dialog")"
xdotool mousemove $((D_X + 60)) $((D_Y + 36)) click 1   # Include State Location Questions
xdotool mousemove $((D_X + 60)) $((D_Y + 94)) click 1   # Include State Capital Questions
xdotool mousemove $((D_X + 112)) $((D_Y + 186)) click 1  # OK
gone "Include Questions"
list=$out/terlix-sdl-city-question.png
for _ in $(seq 300); do
  shot "$list"
  [ "$(colour_at "$list" 206 150)" = "0,0,0" ] && [ "$(colour_at "$list" 210 150)" = "192,192,192" ] && break
  sleep 0.1
done
echo "screenshot: $list"
expect_pixel "$list" $(at 206 150) 0,0,0 "the list's black frame on the left" || fail "list"
expect_pixel "$list" $(at 207 150) 255,255,255 "its white bevel" || fail "list"
expect_pixel "$list" $(at 424 150) 128,128,128 "its grey bevel on the right" || fail "list"
expect_pixel "$list" $(at 210 150) 192,192,192 "its grey face" || fail "list"
buttons=$(convert "$list" -crop "1x255+$((X + 316))+$((Y + 82))" +repage txt:- | grep -c '#000000' || true)
[ "$buttons" -ge 8 ] || fail "no entries with their frames in the list"
echo "ok: a capital question's list of cities, centred over the map"

click_at 607 436
ended_with_zero "$pid" "Exit during a test"
pid=""
