#!/usr/bin/env bash
# The help viewer on a real X display (Xvfb) through the sdl backend, showing the quiz's topic
# 100: a picture of its window is kept for a person to look at and checked for the title band,
# the white text area and the green jumps; Tab, Tab and Enter with xdotool follow a jump (the
# picture changes); the wheel scrolls a long topic; Alt+F4 ends the viewer with exit status 0.
#
#   winhelp-xvfb.sh WINHELP HELP_FILE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$here/.." && pwd)
if [ $# -ne 3 ]; then
  echo "usage: $0 WINHELP HELP_FILE OUTPUT_DIR" >&2
  exit 2
fi
if [ -z "${WINHELP_XVFB_ON_DISPLAY:-}" ]; then
  WINHELP_XVFB_ON_DISPLAY=1 exec "$e2e/with-xvfb.sh" -s 1024x768x24 bash "$here/winhelp-xvfb.sh" "$@"
fi
winhelp=$1
help_file=$2
out=$3
. "$e2e/pixel.sh"
for tool in xdotool xwd convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

mkdir -p "$out"
rm -f "$out"/winhelp-sdl-*
root=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$root"
}
trap cleanup EXIT
mkdir -m 700 "$root/run"
export WIN_BACKEND=sdl WIN_SCALE=1 WIN_ROOT="$root" XDG_RUNTIME_DIR="$root/run" SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$e2e/lsan-suppressions.txt:print_suppressions=0"

fail() {
  echo "FAIL: $*" >&2
  echo "--- the viewer said:" >&2
  cat "$root/winhelp.log" >&2
  exit 1
}

"$winhelp" "$help_file" 100 >"$root/winhelp.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vandomar Help$' | head -n 1) ||
  fail "no window titled \"Vandomar Help\" appeared"
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "ok: a ${WIDTH} x ${HEIGHT} window titled Vandomar Help at $X, $Y"

# window FILE: a picture of the viewer's client area. The X server may refuse a picture while a
# window is being reconfigured, so a refusal is tried again.
window() {
  for _ in 1 2 3 4 5; do
    if xwd -root -silent >"$root/shot.xwd" 2>"$root/xwd.log" && [ -s "$root/shot.xwd" ]; then
      convert "xwd:$root/shot.xwd" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "png:$1"
      return
    fi
    sleep 0.1
  done
  fail "xwd cannot take a picture of the screen: $(cat "$root/xwd.log")"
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
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the viewer did not end after Alt+F4"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the viewer exited with $status"
echo "ok: Alt+F4 ended the viewer with exit status 0"
