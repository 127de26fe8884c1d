#!/usr/bin/env bash
# Runs every benchmark of a build and prints their rows as one table.
#
#   bench/run.sh BUILD_DIR
#
# The headless rows need nothing; the rows for a real display run on a virtual X display of
# their own (Xvfb), as does the start-up comparison of the demonstration program with a bare
# SDL program. Build with optimisation and without the sanitizers (make bench does).
#
# The browser build's rows (the quiz's first frame in headless Chromium against the native one
# on Xvfb, and the gzipped size of what the quiz page loads) come from the static site in
# WEB_SITE (build/web by default, `make web` builds it); they are left out, with a message
# saying why, where there is no site, no Node.js or no browser.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1/bin" ]; then
  echo "usage: $0 BUILD_DIR   (a build folder with bin/ in it)" >&2
  exit 2
fi
bin=$(cd "$1/bin" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for program in bare-sdl bench-first-frame bench-paint bench-messages bench-install bench-quiz-data \
  bench-file-copy bench-help-file bench-picture-decode setup terlix win-demo; do
  if [ ! -x "$bin/$program" ]; then
    echo "$0: $bin/$program is missing; build the project first" >&2
    exit 2
  fi
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export WIN_ROOT="$root"
# Start-up is timed against the bare SDL program over many turns: the median of the ratios
# stays put on a busy machine, where that of a few turns would not.
runs=${BENCH_RUNS:-41}

printf '| %-58s | %10s | %-23s | %-4s |\n' "measure" "median" "range" "unit"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..60})" "$(printf -- '-%.0s' {1..12})" \
  "$(printf -- '-%.0s' {1..25})" "$(printf -- '-%.0s' {1..6})"

WIN_BACKEND=headless "$bin/bench-messages"
WIN_BACKEND=headless "$bin/bench-paint"
(cd "$here/../quiz/resources" && WIN_BACKEND=headless "$bin/bench-quiz-data" "${BENCH_QUIZ_ROUNDS:-5}")
"$bin/bench-help-file"
"$bin/bench-picture-decode" "${BENCH_DECODE_ROUNDS:-50}" "$here/../quiz/resources/map.bmp" \
  "$here/../quiz/resources/about.bmp"
"$bin/bench-install" "$bin/setup" "${BENCH_INSTALL_RUNS:-5}"

# shellcheck disable=SC2016  # expanded by the inner shell
"$here/../tests/e2e/with-xvfb.sh" -s 1600x1200x24 bash -c '
  set -euo pipefail
  bin=$1 runs=$2
  export WIN_BACKEND=sdl SDL_AUDIODRIVER=dummy
  WIN_SCALE=1 "$bin/bench-paint"
  WIN_SCALE=2 "$bin/bench-paint"
  WIN_SCALE=1 "$bin/bench-first-frame" "$runs" "$bin/bare-sdl" "$bin/terlix" "$bin/win-demo"
' bench "$bin" "$runs"

site=${WEB_SITE:-$here/../build/web}
if [ ! -f "$site/index.html" ]; then
  echo "$0: no browser rows: the browser build is not in $site (make web builds it)" >&2
elif ! command -v node >/dev/null; then
  echo "$0: no browser rows: Node.js is not installed" >&2
else
  # The native quiz starts on the virtual display, the page in headless Chromium, in turns.
  status=0
  "$here/../tests/e2e/with-xvfb.sh" -s 1600x1200x24 env WIN_BACKEND=sdl SDL_AUDIODRIVER=dummy \
    node "$here/web-first-frame.js" "$runs" "$site" "$bin/terlix" "$here/../quiz/resources" ||
    status=$?
  if [ "$status" -eq 77 ]; then
    echo "$0: no browser rows (the reason is above)" >&2
  elif [ "$status" -ne 0 ]; then
    exit "$status"
  fi
fi
