#!/usr/bin/env bash
# Runs the quiz from a build folder: the program reads Terlix.dat and Terlix.hlp from its
# current directory, so it starts in a folder that holds them.
set -euo pipefail
build="${1:-build/release}"
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "$build/bin" && pwd)"

if [ -x "$bin/terlix" ]; then
  run="$build/quiz-run"
  mkdir -p "$run"
  for f in Terlix.dat Terlix.hlp; do
    [ -f "$here/quiz/resources/$f" ] && cp "$here/quiz/resources/$f" "$run/"
  done
  cd "$run"
  exec "$bin/terlix"
fi
echo "The quiz is not built yet; running the platform's demonstration instead." >&2
exec "$bin/win-demo"
