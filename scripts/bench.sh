#!/usr/bin/env bash
# Builds Release and runs every benchmark (the store and the export at 100,000 locations, the
# browse's heading sorts and the full-text search at 1,000,000), then prints one table: measure, program, floor, ratio, goal,
# met or missed. Each benchmark measures the program and its floor in the same run, doing the same
# work. Not part of CI: a timed check on a shared machine is noise. LOCATIONS, BROWSE_LOCATIONS and
# SEARCH_LOCATIONS change the sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target zendrel zendrel_bench zendrel_export_bench zendrel_browse_bench \
    zendrel_search_bench >/dev/null

logs=$(mktemp -d)
failed=0
run() { # name command...
    local name=$1
    shift
    echo "running $name ..." >&2
    local status=0
    "$@" >"$logs/$name.txt" 2>&1 || status=$?
    if [ "$status" -ge 2 ]; then
        echo "$name failed (exit $status); its output is in $logs/$name.txt" >&2
        failed=1
    fi
}
run store build-release/bench/zendrel_bench --locations "${LOCATIONS:-100000}" --rounds 3
run export build-release/bench/zendrel_export_bench "${LOCATIONS:-100000}"
run browse build-release/bench/zendrel_browse_bench --sizes "${BROWSE_LOCATIONS:-1000000}" --rounds 3
run search build-release/bench/zendrel_search_bench "${SEARCH_LOCATIONS:-1000000}" "${LOCATIONS:-100000}"

cat "$logs"/store.txt "$logs"/export.txt "$logs"/browse.txt "$logs"/search.txt | awk -F'\t' '
    BEGIN { printf "%-78s %10s %10s %7s %7s  %s\n", "measure", "program ms", "floor ms", "ratio", "goal", "" }
    $1 == "figure" {
        program = $3; floor = $4; goal = $5
        if (goal ~ /ms$/) {
            limit = goal; sub(/ms$/, "", limit)
            ratio = "-"; met = (program + 0 <= limit + 0)
            printf "%-78s %10.1f %10s %7s %7s  %s\n", $2, program, "-", ratio, "<=" goal, met ? "met" : "missed"
        } else {
            r = program / floor; met = (r <= goal + 0)
            printf "%-78s %10.1f %10.1f %7.2f %7.2f  %s\n", $2, program, floor, r, goal, met ? "met" : "missed"
        }
    }'
echo "(full outputs in $logs)"
exit $failed
