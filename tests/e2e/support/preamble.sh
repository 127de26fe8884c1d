# shellcheck shell=bash
# What every end-to-end script starts with (sourced, not run): its usage, a virtual X display of
# its own, the tools it needs, a temporary folder with the run's own platform root and bus,
# clean-up at exit, and fail(). Sourcing it also brings the pixel functions of pixel.sh.
#
#   e2e=$(cd "$(dirname "$0")/.." && pwd)     # the tests/e2e folder, wherever the script is
#   . "$e2e/support/preamble.sh"
#   e2e_usage 3 "TERLIX ABOUT_BMP OUTPUT_DIR" "$@"
#   e2e_on_display 1024x768x24 "$@"            # runs the script again on Xvfb, once
#   e2e_need xdotool xwd convert               # skips the test (77) without them
#   e2e_workspace sdl                          # $root, its bus, the backend; removed at exit
#   e2e_log "$root/terlix.log" "the program"   # what fail() shows
#   e2e_stop_at_exit pid                       # the programs still running at exit are ended
set -euo pipefail

e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$e2e/pixel.sh"

e2e_logs=()
e2e_running=()

# e2e_usage COUNT "ARGS" "$@": exits 2 with a usage line unless there are COUNT arguments.
e2e_usage() {
  local count=$1 words=$2
  shift 2
  if [ $# -ne "$count" ]; then
    echo "usage: $0 $words" >&2
    exit 2
  fi
}

# e2e_on_display SCREEN "$@": the script runs again, with the same arguments, on a virtual X
# display of SCREEN (WIDTHxHEIGHTxDEPTH), and the exit status is its; on that display, returns.
e2e_on_display() {
  local screen=$1
  shift
  [ -n "${E2E_ON_DISPLAY:-}" ] && return 0
  e2e_need Xvfb
  E2E_ON_DISPLAY=1 exec "$e2e/with-xvfb.sh" -s "$screen" bash "$0" "$@"
}

# e2e_need TOOL...: the test cannot run without each of them; it says so and is skipped.
e2e_need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (tools/install-deps.sh installs it)" >&2
      exit 77
    fi
  done
}

# e2e_workspace BACKEND: $root, a temporary folder removed at exit, is the platform root
# (WIN_ROOT) and holds the run's own bus ($root/run), so that no other program of the machine
# reaches the programs of the test. BACKEND is headless, or sdl at scale 1 without sound.
e2e_workspace() {
  root=$(mktemp -d)
  trap e2e_clean_up EXIT
  mkdir -m 700 "$root/run"
  export WIN_BACKEND=$1 WIN_ROOT="$root" XDG_RUNTIME_DIR="$root/run"
  export LSAN_OPTIONS="suppressions=$e2e/lsan-suppressions.txt:print_suppressions=0"
  if [ "$1" = sdl ]; then
    export WIN_SCALE=1 SDL_AUDIODRIVER=dummy
  fi
}

# e2e_log FILE WHO: fail() shows FILE, as what WHO said.
e2e_log() { e2e_logs+=("$1" "$2"); }

# e2e_stop_at_exit NAME...: at exit, the process whose id the variable NAME then holds (if any)
# is ended; a script empties the variable once it has waited for the process itself.
e2e_stop_at_exit() { e2e_running+=("$@"); }

e2e_clean_up() {
  local name pid
  for name in ${e2e_running[@]+"${e2e_running[@]}"}; do
    pid=${!name:-}
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      kill -CONT "$pid" 2>/dev/null || true # in case it was stopped for a picture
    fi
  done
  rm -rf "$root"
}

# fail MESSAGE...: the test fails with MESSAGE, followed by what the programs said.
fail() {
  echo "FAIL: $*" >&2
  local i
  for ((i = 0; i < ${#e2e_logs[@]}; i += 2)); do
    echo "--- ${e2e_logs[i + 1]} said:" >&2
    cat "${e2e_logs[i]}" >&2 2>/dev/null || true
  done
  exit 1
}

# shot FILE: the whole screen as a PNG. The X server may refuse a picture of the screen while a
# window is being reconfigured, so a refusal is tried again.
shot() {
  for _ in 1 2 3 4 5; do
    if xwd -root -silent >"$root/shot.xwd" 2>"$root/xwd.log" && [ -s "$root/shot.xwd" ]; then
      convert "xwd:$root/shot.xwd" "png:$1"
      return
    fi
    sleep 0.1
  done
  fail "xwd cannot take a picture of the screen: $(cat "$root/xwd.log")"
}

# window_titled TITLE: the id of the visible window with exactly that title, waiting up to 30 s
# for it to appear; fails when none does.
window_titled() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1 ||
    fail "no window titled \"$1\" appeared"
}

# wait_for_colour FILE X Y R,G,B WHAT: screenshots into FILE until the script's colour_at FILE X
# Y (a point of its window) shows the colour, for 30 s at most.
wait_for_colour() {
  for _ in $(seq 300); do
    shot "$1"
    [ "$(colour_at "$1" "$2" "$3")" = "$4" ] && { echo "ok: $5"; return 0; }
    sleep 0.1
  done
  fail "$5: pixel ($2, $3) of $1 is $(colour_at "$1" "$2" "$3"), expected $4"
}

# quiz_folder: $root/quiz, made with the quiz's data file in it; the quiz reads the file from
# the folder it starts in.
quiz_folder() {
  mkdir -p "$root/quiz"
  cp "$e2e/../../quiz/resources/Terlix.dat" "$root/quiz/"
}

# start_quiz TERLIX: the quiz started in $root/quiz, writing to $root/terlix.log, as $pid, and
# its window, once up, as $wid with its content's X, Y, WIDTH and HEIGHT on the screen.
start_quiz() {
  (cd "$root/quiz" && exec "$1") >"$root/terlix.log" 2>&1 &
  pid=$!
  wid=$(window_titled Vandomar)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# ended_with_zero PID WHAT: waits up to 30 s for the program to end by itself after WHAT, and
# fails unless it did, with exit status 0.
ended_with_zero() {
  for _ in $(seq 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program did not end after $2"
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "the program exited with $status after $2"
  echo "ok: $2 ended the program with exit status 0"
}
