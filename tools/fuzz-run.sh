#!/bin/sh
# Runs every fuzz target of a fuzz build side by side for a time budget, then prints a table of
# what each did: runs, executions per second, coverage, corpus and findings.
#
#   tools/fuzz-run.sh BUILD_DIR SECONDS
#
# Each target starts from its seed corpus (fuzz/corpus/<target>, never written to) and from the
# corpus it grew in earlier runs (BUILD_DIR/fuzz-corpus/<target>), where the new inputs go. A
# crash, leak, hang or memory blow-up is kept in BUILD_DIR/fuzz-findings/<target>/; the seed
# corpus is where such an input belongs once its fault is mended, so that every test run
# replays it. The exit status is 1 when anything was found.
#
# The targets share the processors they are given: `taskset -c 0-5 make fuzz-run` keeps them on
# six of them.
set -eu

build=${1:?usage: tools/fuzz-run.sh BUILD_DIR SECONDS}
seconds=${2:?usage: tools/fuzz-run.sh BUILD_DIR SECONDS}
source=$(cd "$(dirname "$0")/.." && pwd)
logs=$build/fuzz-logs
mkdir -p "$logs"

targets=$(find "$build/bin" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
if [ -z "$targets" ]; then
    echo "fuzz-run: no fuzz targets in $build/bin (build them with make fuzz)" >&2
    exit 2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$source/tests/e2e/lsan-suppressions.txt:print_suppressions=0"
export WIN_BACKEND=headless

pids=
for target in $targets; do
    name=$(basename "$target")
    corpus=$build/fuzz-corpus/$name
    findings=$build/fuzz-findings/$name
    mkdir -p "$corpus" "$findings"
    seeds=$source/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    dict=$(find "$source" -path "$source/build" -prune -o -name "$name.dict" -print | head -n 1)
    # -timeout: an input taking longer than this is a hang. -rss_limit_mb: a blow-up.
    "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" ${dict:+-dict="$dict"} "$corpus" $seeds \
        >"$logs/$name.log" 2>&1 &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid" || true
done

# One line for each target, from the statistics libFuzzer prints as it ends.
status=0
printf '%-20s %12s %10s %8s %8s %8s %9s\n' target runs exec/s cov features corpus findings
for target in $targets; do
    name=$(basename "$target")
    log=$logs/$name.log
    stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
    runs=$(stat number_of_executed_units)
    rate=$(stat average_exec_per_sec)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    corpus=$(find "$build/fuzz-corpus/$name" -type f | wc -l)
    found=$(find "$build/fuzz-findings/$name" -type f | wc -l)
    if [ "$found" -gt 0 ] || ! grep -q '^Done [0-9]* runs' "$log"; then
        status=1
    fi
    printf '%-20s %12s %10s %8s %8s %8s %9s\n' "$name" "${runs:-?}" "${rate:-?}" "${cov:-?}" \
        "${features:-?}" "$corpus" "$found"
done
if [ "$status" -ne 0 ]; then
    echo "fuzz-run: a target found something or did not finish; see $logs and $build/fuzz-findings" >&2
fi
exit "$status"
