#!/usr/bin/env bash
# The quiz run headless from scripts: the window as it opens (checked in the window tree and
# pixel by pixel against the About picture), OK and About, and the two ways to end it, Exit and
# closing the window, both with exit code 0.
#
#   terlix-headless.sh TERLIX ABOUT_BMP OUTPUT_DIR
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 3 "TERLIX ABOUT_BMP OUTPUT_DIR" "$@"
terlix=$1
about=$2
out=$3
map="$e2e/../../quiz/resources/map.bmp"
e2e_need convert
e2e_workspace headless
e2e_log "$root/stdout.txt" "the quiz (standard output)"
e2e_log "$root/stderr.txt" "the quiz (standard error)"

mkdir -p "$out"
rm -f "$out"/terlix-headless-*

# run NAME: runs the quiz on $root/NAME.txt; its status goes to $status.
# The quiz reads its data file from the folder it starts in.
quiz_folder

run() {
  status=0
  (cd "$root/quiz" && WIN_SCRIPT="$root/$1.txt" exec "$terlix") >"$root/stdout.txt" \
    2>"$root/stderr.txt" || status=$?
}

cat >"$root/open.txt" <<SCRIPT
# As it opens: the five buttons in the bar, the About pane with its OK over the content area.
expect Start Test
expect Score
expect Help
expect About
expect Exit
expect OK
shot $out/terlix-headless-open.png
shot screen $out/terlix-headless-screen.png
dump $out/terlix-headless-open.txt
# The start-up timer fires; nothing changes in what the window shows.
wait 300
expect OK
# OK hides the About pane; About shows it again.
press OK
expect-not OK
shot $out/terlix-headless-without-about.png
press About
expect OK
shot $out/terlix-headless-about-again.png
press Exit
echo still running after Exit
SCRIPT
run open
[ "$status" -eq 0 ] || fail "the scripted run exited with $status"
if grep -q "still running after Exit" "$root/stdout.txt"; then
  fail "the program went on after Exit"
fi
echo "ok: the script ran up to Exit, and the program ended there with exit status 0"

dump=$out/terlix-headless-open.txt
expect_line() {
  grep -qE "$1" "$dump" || fail "the window tree has no line like '$1':
$(cat "$dump")"
  echo "ok: $2"
}
expect_line '^AppFrameCL id=0 text="Vandomar" rect=0,0,640,480 visible=1' \
  "a 640 x 480 window at the top left, titled Vandomar"
expect_line '^  PaneWindowCL id=0 text="" rect=0,420,632,452 visible=1' "the bar docked at the bottom"
expect_line '^    PaneWindowCL id=0 text="" rect=4,3,363,29 visible=1 .*painted=\[\]' \
  "the empty status field at (4, 3), 359 x 26"
for cell in "Start Test 367 439" "Score 443 490" "Help 494 535" "About 539 586" "Exit 590 625"; do
  set -- $cell
  right=${*: -1}
  left=${*: -2:1}
  label=${cell% * *}
  expect_line "^    PaneWindowCL id=0 text=\"\" rect=$left,3,$right,29 visible=1" \
    "the cell of \"$label\" at x = $left"
  expect_line "^      BUTTON id=1 text=\"$label\" rect=0,0,$((right - left)),26 visible=1 .*painted=\[\"$label\"\]" \
    "the button \"$label\" fills its cell and shows its label"
done
expect_line '^  PaneWindowCL id=0 text="" rect=0,0,632,420 visible=1' "the content pane above the bar"
expect_line '^    PaneWindowCL id=0 text="" rect=50,10,570,400 visible=1' "the About pane at (50, 10), 520 x 390"
expect_line '^      BUTTON id=777 text="OK" rect=210,335,310,375 visible=1' "its OK button"

open=$out/terlix-headless-open.png
expect_pixel "$open" 0 430 255,255,255 "the bar's highlight on the left" || fail "bar bevel"
expect_pixel "$open" 200 420 255,255,255 "the bar's highlight on top" || fail "bar bevel"
expect_pixel "$open" 200 451 128,128,128 "the bar's shadow below" || fail "bar bevel"
expect_pixel "$open" 631 430 128,128,128 "the bar's shadow on the right" || fail "bar bevel"
expect_pixel "$open" 365 435 192,192,192 "the bar's face between cells" || fail "bar face"
expect_pixel "$open" 4 435 128,128,128 "the status field sunken: dark on the left" || fail "field"
expect_pixel "$open" 362 435 255,255,255 "the status field sunken: light on the right" || fail "field"
expect_pixel "$open" 50 200 0,0,0 "the About pane's black frame" || fail "About frame"
expect_pixel "$open" 51 200 255,255,255 "the About pane's highlight" || fail "About bevel"
expect_pixel "$open" 568 200 128,128,128 "the About pane's shadow" || fail "About bevel"
for p in "0 0" "250 40" "120 200" "100 108" "30 100"; do
  set -- $p
  want=$(pixel "$about" "$1" "$2")
  expect_pixel "$open" $((60 + $1)) $((20 + $2)) "$want" "the About picture's pixel ($1, $2)" ||
    fail "About picture"
done
expect_pixel "$out/terlix-headless-without-about.png" 300 200 "$(pixel "$map" 300 200)" \
  "OK shows the map where the About pane was" || fail "OK"
for p in "250 40" "120 200"; do
  set -- $p
  expect_pixel "$out/terlix-headless-about-again.png" $((60 + $1)) $((20 + $2)) \
    "$(pixel "$about" "$1" "$2")" "About shows the picture again at ($1, $2)" || fail "About"
done

cat >"$root/close.txt" <<SCRIPT
expect OK
close
echo still running after close
SCRIPT
run close
[ "$status" -eq 0 ] || fail "closing the window gave exit status $status"
if grep -q "still running after close" "$root/stdout.txt"; then
  fail "the program went on after its window was closed"
fi
echo "ok: closing the window ended the program with exit status 0"
