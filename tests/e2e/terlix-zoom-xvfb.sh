#!/usr/bin/env bash
# Zoom on a real X display (Xvfb) through the sdl backend: Ctrl+Plus twice makes the quiz's
# window three times its size, every pixel a 3 x 3 block; the mouse still lands where it points
# (the state under it lights up); the next start opens at the scale chosen, WIN_SCALE still
# decides when it is set, and Ctrl+0 goes back to 1.
#
#   terlix-zoom-xvfb.sh TERLIX OUTPUT_DIR
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 2 "TERLIX OUTPUT_DIR" "$@"
e2e_on_display 2560x1600x24 "$@"
terlix=$1
out=$2
map="$e2e/../../quiz/resources/map.bmp"
e2e_need xdotool xwd convert
mkdir -p "$out"
e2e_workspace sdl
unset WIN_SCALE
pid=""
e2e_stop_at_exit pid
e2e_log "$root/terlix.log" "the program"
quiz_folder
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
expect_size() {  # SCALE WHAT
  for _ in $(seq 100); do
    geometry
    [ "$WIDTH" -eq $((632 * $1)) ] && [ "$HEIGHT" -eq $((452 * $1)) ] && break
    sleep 0.1
  done
  [ "$WIDTH" -eq $((632 * $1)) ] && [ "$HEIGHT" -eq $((452 * $1)) ] ||
    fail "$2: the window is ${WIDTH} x ${HEIGHT}, expected $1 times 632 x 452"
  echo "ok: $2: ${WIDTH} x ${HEIGHT}"
}
# The screen point of the middle of program pixel (x, y) at SCALE.
at() { echo "$((X + $2 * $1 + $1 / 2)) $((Y + $3 * $1 + $1 / 2))"; }
wait_for_scaled_colour() {  # FILE SCALE x y R,G,B WHAT
  for _ in $(seq 100); do
    shot "$1"
    [ "$(pixel "$1" $(at "$2" "$3" "$4"))" = "$5" ] && { echo "ok: $6"; return 0; }
    sleep 0.1
  done
  fail "$6: program pixel ($3, $4) is $(pixel "$1" $(at "$2" "$3" "$4")), expected $5"
}
exit_at() {  # SCALE
  xdotool mousemove $(at "$1" 607 436) click 1
  ended_with_zero "$pid" "Exit at scale $1"
  pid=""
}

start_quiz "$terlix"
expect_size 1 "the first start"
xdotool mousemove $(at 1 310 365) click 1  # OK on the About picture
wait_for_scaled_colour "$out/terlix-zoom-1x.png" 1 300 200 "$(pixel "$map" 300 200)" "the map at 1x"

xdotool mousemove $(at 1 20 20)
xdotool key ctrl+plus
expect_size 2 "Ctrl+Plus"
xdotool key ctrl+equal
expect_size 3 "Ctrl+Plus again (Ctrl+=)"
geometry
# Texas under the mouse lights up white where the mouse is, and only there.
xdotool mousemove $(at 3 305 285)
wait_for_scaled_colour "$out/terlix-zoom-3x.png" 3 305 285 255,255,255 "at 3x the state under the mouse lights up"
expect_pixel "$out/terlix-zoom-3x.png" $(at 3 420 150) "$(pixel "$map" 420 150)" \
  "a state away from the mouse keeps its colour" || fail "highlight"
for d in "0 0" "2 0" "0 2" "2 2"; do
  set -- $d
  expect_pixel "$out/terlix-zoom-3x.png" $((X + 300 * 3 + $1)) $((Y + 200 * 3 + $2)) \
    "$(pixel "$map" 300 200)" "program pixel (300, 200) is a 3 x 3 block" || fail "blocks"
done
# A click on the bar lands on its button: Exit.
exit_at 3
echo "ok: Exit clicked at 3x"

start_quiz "$terlix"
expect_size 3 "the next start opens at the scale chosen"
xdotool mousemove $(at 3 20 20) key ctrl+0
expect_size 1 "Ctrl+0"
exit_at 1
grep -qi "^terlix=1" "$root/platform.ini" || fail "platform.ini keeps no scale: $(cat "$root/platform.ini")"

WIN_SCALE=2 start_quiz "$terlix"
expect_size 2 "WIN_SCALE decides over the scale remembered"
exit_at 2
echo "ok: zoom"
