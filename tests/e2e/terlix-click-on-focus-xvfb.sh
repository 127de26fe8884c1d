#!/usr/bin/env bash
# A press that arrives together with the window's taking the focus is not lost: the quiz is
# stopped while its window is given the focus and Exit is clicked, then let go on; it reads the
# focus and the press at once, and ends. (A program busy starting or loading reads them so.)
#
#   terlix-click-on-focus-xvfb.sh TERLIX
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 1 "TERLIX" "$@"
e2e_on_display 1024x768x24 "$@"
terlix=$1
e2e_need xdotool xwininfo
e2e_workspace sdl
pid=""
e2e_stop_at_exit pid
e2e_log "$root/terlix.log" "the quiz"
quiz_folder
desktop=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
[ -n "$desktop" ] || fail "xwininfo names no root window"

for run in 1 2 3; do
  start_quiz "$terlix"
  kill -STOP "$pid"
  xdotool windowfocus "$desktop"
  xdotool windowfocus "$wid"
  # The Exit button, at the right of the bar.
  xdotool mousemove $((X + 607)) $((Y + 436)) click 1
  kill -CONT "$pid"
  ended_with_zero "$pid" "run $run: Exit clicked as the window took the focus"
  pid=""
done
