#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, and stops the display afterwards.
#
#   with-xvfb.sh [-s WIDTHxHEIGHTxDEPTH] COMMAND [ARGS...]
#
# The X server picks a free display number itself (-displayfd), so runs side by side never meet.
# The command finds the display in DISPLAY; its exit status is the script's.
set -euo pipefail

screen=1024x768x24
if [ "${1:-}" = "-s" ]; then
  screen=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s WIDTHxHEIGHTxDEPTH] COMMAND [ARGS...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "$0: Xvfb is not installed (tools/install-deps.sh installs it)" >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 2
  fi
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "$0: Xvfb did not report a display within 10 seconds" >&2
  exit 2
fi

export DISPLAY=":$(head -n 1 "$work/display")"
status=0
"$@" || status=$?
exit "$status"
