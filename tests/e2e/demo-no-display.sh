#!/usr/bin/env bash
# Starting the demonstration program where it cannot show anything: without a display, on a
# display that is not there, or with a bad WIN_SCALE, it stops with a clear message (naming
# WIN_BACKEND=headless where that is the way out) and an exit status of 1, never a crash.
#
#   demo-no-display.sh WIN_DEMO
e2e=$(cd "$(dirname "$0")" && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 1 "WIN_DEMO" "$@"
demo=$1
e2e_workspace headless

# expect_refusal WHAT PATTERN ENV...: runs the demo with ENV; it must exit with status 1 and say
# something that the extended regular expression PATTERN matches.
expect_refusal() {
  local what=$1 text=$2
  shift 2
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WIN_BACKEND -u SDL_VIDEODRIVER WIN_ROOT="$root" "$@" \
    timeout 10 "$demo" >"$root/out.txt" 2>&1 || status=$?
  if [ "$status" -ne 1 ] || ! grep -qE "$text" "$root/out.txt"; then
    echo "FAIL: $what: exit status $status, and the program said:" >&2
    cat "$root/out.txt" >&2
    return 1
  fi
  echo "ok: $what: $(cat "$root/out.txt")"
}

expect_refusal "no display at all" \
  'cannot open a display \(neither DISPLAY nor WAYLAND_DISPLAY is set\); set WIN_BACKEND=headless'
expect_refusal "a display that is not there" \
  'cannot open a display \(none at DISPLAY=:99: .*\); set WIN_BACKEND=headless' DISPLAY=:99
expect_refusal "a bad WIN_SCALE" 'WIN_SCALE is "4"; it must be 1, 2 or 3' WIN_SCALE=4 DISPLAY=:99
expect_refusal "an unknown backend" 'unknown WIN_BACKEND "x11"' WIN_BACKEND=x11
