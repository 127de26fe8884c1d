#!/usr/bin/env bash
# The demonstration program on a real X display (Xvfb) through the sdl backend: xdotool clicks
# its box and presses Alt+F4, and screenshots of the whole display are checked pixel by pixel,
# in the programs' coordinates enlarged by the display scale.
#
#   demo-xvfb.sh WIN_DEMO OUTPUT_DIR SCALE
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 3 "WIN_DEMO OUTPUT_DIR SCALE" "$@"
screen=1024x768x24
[ "$3" -gt 1 ] && screen=1600x1200x24
e2e_on_display "$screen" "$@"
demo=$1
out=$2
scale=$3
e2e_need xdotool xwd convert
e2e_workspace sdl
export WIN_SCALE="$scale"

mkdir -p "$out"
prefix="$out/sdl-scale$scale"
rm -f "$prefix"-*.png
"$demo" >"$root/demo.log" 2>&1 &
demo_pid=$!
e2e_stop_at_exit demo_pid
e2e_log "$root/demo.log" "the program"

wid=$(window_titled "Platform demonstration")
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq $((632 * scale)) ] && [ "$HEIGHT" -eq $((452 * scale)) ] ||
  fail "the window is ${WIDTH} x ${HEIGHT}, expected the 632 x 452 client area times $scale"
# Without a window manager the desktop window's content sits exactly at the client position.
[ "$X" -eq $((4 * scale)) ] && [ "$Y" -eq $((24 * scale)) ] ||
  fail "the window's content is at $X, $Y, expected the client position (4, 24) times $scale"
echo "ok: a ${WIDTH} x ${HEIGHT} window at $X, $Y"

# at X Y: a point of the frame's client area on the screen (the middle of its enlarged pixel).
at() { echo "$((X + $1 * scale + scale / 2)) $((Y + $2 * scale + scale / 2))"; }
colour_at() { pixel "$1" $(at "$2" "$3"); }


wait_for_colour "$prefix-start.png" 30 140 0,0,128 "the click box starts navy"
start="$prefix-start.png"
expect_pixel "$start" $(at 16 16) 255,255,255 "the pane's bevel is light above" || fail "bevel"
expect_pixel "$start" $(at 615 111) 128,128,128 "the pane's bevel is dark below" || fail "bevel"
expect_pixel "$start" $(at 300 90) 192,192,192 "the pane is light grey" || fail "pane"
expect_pixel "$start" $(at 8 300) 192,192,192 "the frame is light grey" || fail "frame"
# Just outside the window: the display's own black background.
expect_pixel "$start" $((X + WIDTH)) $((Y + HEIGHT)) 0,0,0 "nothing drawn outside" || fail "outside"
if [ "$scale" -gt 1 ]; then
  # Every pixel is a block: the pane's top-left bevel pixel and its neighbour in the block.
  expect_pixel "$start" $((X + 16 * scale + scale - 1)) $((Y + 16 * scale + scale - 1)) \
    255,255,255 "pixels are enlarged into blocks" || fail "scaling"
fi

xdotool mousemove $(at 164 208) click 1
wait_for_colour "$prefix-one-click.png" 30 140 128,0,0 "a click turns the box maroon"
[ "$(brightest "$prefix-one-click.png" $(at 120 196) $((90 * scale)) $((24 * scale)))" -eq 255 ] ||
  fail "no white label in the middle of the click box"
echo "ok: the click box's label is drawn in white"
xdotool click 1
wait_for_colour "$prefix-two-clicks.png" 30 140 0,128,0 "a second click turns it green"

# The status pane's timer blinks its lamp once a second.
lamp=$(colour_at "$prefix-two-clicks.png" 576 60)
for _ in $(seq 30); do
  shot "$prefix-lamp.png"
  [ "$(colour_at "$prefix-lamp.png" 576 60)" != "$lamp" ] && break
  sleep 0.1
done
[ "$(colour_at "$prefix-lamp.png" 576 60)" != "$lamp" ] || fail "the lamp stayed $lamp for 3 s"
echo "ok: the lamp changed from $lamp to $(colour_at "$prefix-lamp.png" 576 60)"

# The desktop makes the window larger: the frame repaints the new area on a new surface. Sizes
# that fall between the enlarged pixels (at scale 2 and up) snap back to whole ones, and the
# surface that goes with that snap must be given the whole picture again.
xdotool windowsize "$wid" $((700 * scale + scale - 1)) $((520 * scale + scale - 1))
wait_for_colour "$prefix-resized.png" 690 510 192,192,192 "the larger window is painted to its corner"
expect_pixel "$prefix-resized.png" $(at 30 140) 0,128,0 "the click box survives the resize" ||
  fail "resize"
expect_pixel "$prefix-resized.png" $((X + 700 * scale)) $((Y + 100)) 0,0,0 \
  "nothing drawn right of the larger window" || fail "resize"

# Alt+F4 closes the frame and the program ends on its own, successfully.
xdotool mousemove $(at 400 350) key alt+F4
ended_with_zero "$demo_pid" "Alt+F4"
demo_pid=""
