#!/usr/bin/env bash
# Exit on a real X display (Xvfb) while another program floods the quiz with messages over the
# bus: every run ends with exit status 0 and without an X error. A wake-up that the bus reader
# sends at the moment the window goes must not end the program.
#
#   terlix-exit-busy-xvfb.sh TERLIX BUS_FLOOD [RUNS]
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 TERLIX BUS_FLOOD [RUNS]" >&2
  exit 2
fi
e2e_on_display 1024x768x24 "$@"
terlix=$1
flood=$2
runs=${3:-50}
e2e_need xdotool
e2e_workspace sdl
pid=""
flood_pid=""
e2e_stop_at_exit pid flood_pid
e2e_log "$root/terlix.log" "the quiz"
e2e_log "$root/flood.log" "bus-flood"
quiz_folder

for run in $(seq "$runs"); do
  start_quiz "$terlix"
  # Emptied here, not by the redirection: that happens in the started process, maybe after the
  # wait below has already read the last run's "flooding".
  : >"$root/flood.log"
  "$flood" "$pid" >>"$root/flood.log" 2>&1 &
  flood_pid=$!
  for _ in $(seq 1500); do
    grep -q flooding "$root/flood.log" && break
    kill -0 "$flood_pid" 2>/dev/null || fail "run $run: bus-flood ended before it flooded"
    sleep 0.02
  done
  grep -q flooding "$root/flood.log" || fail "run $run: bus-flood did not connect"
  # The Exit button, at the right of the bar.
  xdotool mousemove $((X + 607)) $((Y + 436)) click 1
  # A machine under load, and the sanitizers, make a start and an end slow; a hang is a hang.
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    # Where it is stuck, when a debugger is at hand.
    if command -v gdb >/dev/null; then
      gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -E "^#|^Thread" | head -40 >&2
    fi
    fail "run $run: the quiz did not end after Exit"
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "run $run: the quiz exited with status $status"
  grep -q "X Error" "$root/terlix.log" && fail "run $run: the quiz reported an X error"
  flood_status=0
  wait "$flood_pid" || flood_status=$?
  flood_pid=""
  [ "$flood_status" -eq 0 ] || fail "run $run: bus-flood ended with status $flood_status"
done
echo "ok: Exit ended the quiz with status 0 and no X error in $runs runs under a flood of messages"
