#!/usr/bin/env bash
# The demonstration program run headless from a script: clicks its box, lets the virtual clock
# run, checks what it shows (texts through the script, pixels through the script's shots), and
# checks that a script whose expectation fails stops the run with exit code 3.
#
#   demo-headless.sh WIN_DEMO OUTPUT_DIR
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 2 "WIN_DEMO OUTPUT_DIR" "$@"
demo=$1
out=$2
e2e_need convert
e2e_workspace headless

mkdir -p "$out"
rm -f "$out"/headless-*.png

cat >"$root/run.txt" <<SCRIPT
# The frame starts with no clicks and no seconds.
expect Platform demonstration
expect Clicks: 0
expect Running for 0 s
shot $out/headless-start.png
# The click box lies at (16, 128)-(312, 288) of the frame's client area.
click 164 208
expect Clicks: 1
expect-not Clicks: 0
shot $out/headless-one-click.png
# The status pane's timer ticks once a second.
wait 1000
expect Running for 1 s
wait 2000
expect Running for 3 s
expect-not Running for 2 s
# Two quick presses are two clicks: the box's class takes no double clicks.
click 40 140 double
expect Clicks: 3
dump $out/headless-dump.txt
close
SCRIPT

status=0
WIN_SCRIPT="$root/run.txt" "$demo" >"$root/stdout.txt" 2>"$root/stderr.txt" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the scripted run exited with $status" >&2
  cat "$root/stdout.txt" "$root/stderr.txt" >&2
  exit 1
fi
echo "ok: the script ran to its end"

# Frame client coordinates; the shots are of the frame's client area.
expect_pixel "$out/headless-start.png" 30 140 0,0,128 "the click box starts navy"
expect_pixel "$out/headless-one-click.png" 30 140 128,0,0 "one click turns it maroon"
expect_pixel "$out/headless-start.png" 16 16 255,255,255 "the pane's bevel is light above"
expect_pixel "$out/headless-start.png" 615 111 128,128,128 "the pane's bevel is dark below"
expect_pixel "$out/headless-start.png" 300 90 192,192,192 "the pane is light grey"
expect_pixel "$out/headless-start.png" 576 60 0,192,0 "the lamp is lit at 0 s"
expect_pixel "$out/headless-start.png" 8 300 192,192,192 "the frame is light grey"
if [ "$(brightest "$out/headless-one-click.png" 120 196 90 24)" -ne 255 ]; then
  echo "FAIL: no white text in the middle of the click box" >&2
  exit 1
fi
echo "ok: the click box's label is drawn in white"
grep -q 'DemoClickBox id=2 .*painted=\["Clicks: 3"\]' "$out/headless-dump.txt" || {
  echo "FAIL: the dump does not show the click box with \"Clicks: 3\":" >&2
  cat "$out/headless-dump.txt" >&2
  exit 1
}
echo "ok: the dump shows the click box and its label"

# A script whose expectation does not hold stops the run with exit code 3, naming the line.
printf 'click 164 208\nexpect Clicks: 5\n' >"$root/wrong.txt"
status=0
WIN_SCRIPT="$root/wrong.txt" "$demo" >"$root/stdout.txt" 2>"$root/stderr.txt" || status=$?
if [ "$status" -ne 3 ] || ! grep -q "wrong.txt:2" "$root/stdout.txt" "$root/stderr.txt"; then
  echo "FAIL: a failed expectation gave exit status $status and said:" >&2
  cat "$root/stdout.txt" "$root/stderr.txt" >&2
  exit 1
fi
echo "ok: a failed expectation stops the run with exit code 3 at its line"
