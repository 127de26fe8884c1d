#!/usr/bin/env bash
# The quiz on a real X display (Xvfb) through the sdl backend: the window as it opens, checked
# on a screenshot of the whole display; OK and About clicked with xdotool; Exit, and in a
# second run Alt+F4, end the program with exit status 0.
#
#   terlix-xvfb.sh TERLIX ABOUT_BMP OUTPUT_DIR
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 3 "TERLIX ABOUT_BMP OUTPUT_DIR" "$@"
e2e_on_display 1024x768x24 "$@"
terlix=$1
about=$2
map="$e2e/../../quiz/resources/map.bmp"
out=$3
e2e_need xdotool xwd convert
e2e_workspace sdl
pid=""
e2e_stop_at_exit pid
e2e_log "$root/terlix.log" "the program"

mkdir -p "$out"
# Only this script's own pictures: the play test writes others of the same prefix beside them.
rm -f "$out"/terlix-sdl-open.png "$out"/terlix-sdl-without-about.png \
  "$out"/terlix-sdl-about-again.png "$out"/terlix-sdl-second-start.png
quiz_folder


# at X Y: a point of the frame's client area on the screen.
at() { echo "$((X + $1)) $((Y + $2))"; }
colour_at() { pixel "$1" $(at "$2" "$3"); }

start_quiz "$terlix"
# The frame was made at (0, 0), 640 x 480: its client area, 632 x 452, starts at (4, 24).
[ "$WIDTH" -eq 632 ] && [ "$HEIGHT" -eq 452 ] ||
  fail "the window is ${WIDTH} x ${HEIGHT}, expected the 632 x 452 client area"
[ "$X" -eq 4 ] && [ "$Y" -eq 24 ] || fail "the window's content is at $X, $Y, expected (4, 24)"
echo "ok: a ${WIDTH} x ${HEIGHT} window at $X, $Y, titled Vandomar"

open=$out/terlix-sdl-open.png
wait_for_colour "$open" 60 20 "$(pixel "$about" 0 0)" "the About picture is up"
sleep 0.3  # the start-up timer has fired by now
shot "$open"
expect_pixel "$open" $(at 0 430) 255,255,255 "the bar's highlight on the left" || fail "bar"
expect_pixel "$open" $(at 200 451) 128,128,128 "the bar's shadow below" || fail "bar"
expect_pixel "$open" $(at 365 435) 192,192,192 "the bar's face between cells" || fail "bar"
expect_pixel "$open" $(at 4 435) 128,128,128 "the status field sunken on the left" || fail "field"
expect_pixel "$open" $(at 50 200) 0,0,0 "the About pane's frame" || fail "About"
for p in "0 0" "250 40" "120 200" "100 108" "30 100"; do
  set -- $p
  expect_pixel "$open" $(at $((60 + $1)) $((20 + $2))) "$(pixel "$about" "$1" "$2")" \
    "the About picture's pixel ($1, $2)" || fail "About picture"
done
# Each button's face is light grey with its label in black in the middle.
for b in "403 Start Test" "466 Score" "514 Help" "562 About" "607 Exit"; do
  x=${b%% *}
  if [ "$(brightest "$open" $((X + x - 12)) $((Y + 428)) 24 14)" -eq 0 ]; then
    fail "nothing light around the button at x = $x"
  fi
  darkest=$(convert "$open" -crop "24x12+$((X + x - 12))+$((Y + 430))" +repage -format '%[fx:int(255*minima.minima)]' info:)
  [ "$darkest" -eq 0 ] || fail "no black label on the button \"${b#* }\""
  echo "ok: the button \"${b#* }\" shows a label"
done

# OK: the About pane goes, and the map shows where it was.
xdotool mousemove $(at 310 365) click 1
wait_for_colour "$out/terlix-sdl-without-about.png" 300 200 "$(pixel "$map" 300 200)" \
  "OK hides the About pane"
# About: back again at the same place.
xdotool mousemove $(at 562 436) click 1
wait_for_colour "$out/terlix-sdl-about-again.png" 60 20 "$(pixel "$about" 0 0)" \
  "About shows the pane again"
expect_pixel "$out/terlix-sdl-about-again.png" $(at 50 200) 0,0,0 "at the same place" || fail "About"
# Exit.
xdotool mousemove $(at 607 436) click 1
ended_with_zero "$pid" "Exit"
pid=""

start_quiz "$terlix"
wait_for_colour "$out/terlix-sdl-second-start.png" 60 20 "$(pixel "$about" 0 0)" "the quiz is up again"
xdotool mousemove $(at 300 200) key alt+F4
ended_with_zero "$pid" "closing the window (Alt+F4)"
pid=""
