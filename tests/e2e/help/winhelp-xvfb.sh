#!/usr/bin/env bash
# The help viewer on a real X display (Xvfb) through the sdl backend, showing the quiz's topic
# 100: a picture of its window is kept for a person to look at and checked for the title band,
# the white text area and the green jumps; Tab, Tab and Enter with xdotool follow a jump (the
# picture changes); the wheel scrolls a long topic; Alt+F4 ends the viewer with exit status 0.
#
#   winhelp-xvfb.sh WINHELP HELP_FILE OUTPUT_DIR
e2e=$(cd "$(dirname "$0")/.." && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 3 "WINHELP HELP_FILE OUTPUT_DIR" "$@"
e2e_on_display 1024x768x24 "$@"
winhelp=$1
help_file=$2
out=$3
e2e_need xdotool xwd convert compare
e2e_workspace sdl
pid=""
e2e_stop_at_exit pid
e2e_log "$root/winhelp.log" "the viewer"

mkdir -p "$out"
rm -f "$out"/winhelp-sdl-*

"$winhelp" "$help_file" 100 >"$root/winhelp.log" 2>&1 &
pid=$!
wid=$(window_titled "Vandomar Help")
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "ok: a ${WIDTH} x ${HEIGHT} window titled Vandomar Help at $X, $Y"

# window FILE: a picture of the viewer's client area.
window() {
  shot "$root/screen.png"
  convert "$root/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "png:$1"
}
green_pixels() {
  convert "$1" -fill black +opaque "rgb(0,128,0)" -fill white -opaque "rgb(0,128,0)" \
    -format '%[fx:int(mean*w*h)]' info:
}

# Topic 100 is up once its jumps are painted green.
topic=$out/winhelp-sdl-topic100.png
for _ in $(seq 300); do
  window "$topic"
  [ "$(green_pixels "$topic")" -gt 500 ] && break
  sleep 0.1
done
[ "$(green_pixels "$topic")" -gt 500 ] || fail "no green jumps on $topic"
echo "ok: $(green_pixels "$topic") green pixels of jumps"
expect_pixel "$topic" 4 50 242,242,236 "the title band" || fail "title band"
expect_pixel "$topic" 4 $((HEIGHT - 10)) 255,255,255 "the white text area" || fail "text area"
expect_pixel "$topic" 2 2 192,192,192 "the button bar" || fail "button bar"

# Tab selects the first jump, Tab the second; Enter follows it to another topic.
xdotool mousemove $((X + 300)) $((Y + 300)) key Tab key Tab key Return
jumped=$out/winhelp-sdl-jumped.png
for _ in $(seq 300); do
  window "$jumped"
  [ "$(compare -metric AE "$topic" "$jumped" null: 2>&1 || true)" != "0" ] && break
  sleep 0.1
done
difference=$(compare -metric AE "$topic" "$jumped" null: 2>&1 || true)
[ "$difference" != "0" ] || fail "Enter on the selected jump changed nothing"
echo "ok: Enter followed the selected jump ($difference pixels changed)"

# A smaller window wraps the text again and has it scroll: the wheel moves it.
xdotool windowsize "$wid" 420 300
for _ in $(seq 300); do
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" -eq 420 ] && [ "$HEIGHT" -eq 300 ] && break
  sleep 0.1
done
window "$out/winhelp-sdl-small.png"
xdotool mousemove $((X + 200)) $((Y + 200)) click 5 click 5
wheel=$out/winhelp-sdl-wheel.png
for _ in $(seq 300); do
  window "$wheel"
  [ "$(compare -metric AE "$out/winhelp-sdl-small.png" "$wheel" null: 2>&1 || true)" != "0" ] && break
  sleep 0.1
done
difference=$(compare -metric AE "$out/winhelp-sdl-small.png" "$wheel" null: 2>&1 || true)
[ "$difference" != "0" ] || fail "the wheel did not move the text"
echo "ok: the wheel moves the text ($difference pixels changed)"

# Alt+F4 closes the viewer, which ends with exit status 0.
xdotool key alt+F4
ended_with_zero "$pid" "Alt+F4"
pid=""
