#!/bin/sh
# Runs the generator twice and checks that both runs give the same bytes,
# and the same bytes as the files committed in quiz/resources.
#   tools/mapgen/check-deterministic.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
committed="$here/../../quiz/resources"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/mapgen-check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT INT TERM

for run in 1 2; do
    start=$(date +%s)
    "$here/generate.sh" "$tmp/run$run" >/dev/null
    echo "mapgen check: run $run took $(( $(date +%s) - start )) s"
done

status=0
for f in map.bmp Terlix.dat; do
    if ! cmp "$tmp/run1/$f" "$tmp/run2/$f"; then
        echo "mapgen check: $f differs between two runs of the generator" >&2
        status=1
    elif ! cmp "$tmp/run1/$f" "$committed/$f"; then
        echo "mapgen check: the generator's $f differs from quiz/resources/$f (run make map and commit it)" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "mapgen check: both runs match quiz/resources byte for byte"
exit $status
