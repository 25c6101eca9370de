#!/usr/bin/env bash
# Builds Release and runs every benchmark (the store and the export at 100,000 locations, the
# browse at 10,000 and 1,000,000: its opening, tab switch and locator against a bare table, its heading
# sorts, its memory; the full-text search at 1,000,000; the undo of an import and of a category delete;
# the processor time of a browse left open; the link check of 10,000 local addresses and the duplicate
# scan; 50 MB of text imported as one line against one address per line; the waits of adds and reads
# beside an import), then prints one table:
# measure, program, floor, ratio, goal (a ratio, or a bound in ms or MB), met or missed. Each benchmark measures the program and its floor in the same run, doing the same
# work. Not part of CI: a timed check on a shared machine is noise. LONG_LINE_MB, LOCATIONS, BROWSE_LOCATIONS,
# BROWSE_IDLE_LOCATIONS and SEARCH_LOCATIONS change the sizes. A second table sets the import of one
# generated bookmark file beside the peers' (buku, KDE's keditbookmarks; installed when missing) at
# PEER_SIZES, and Zendrel's cost per bookmark at PEER_LARGE against the smallest of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The peers of the second table, Debian's packages, installed only for the benchmark.
peers_missing=()
for p in buku keditbookmarks dbus; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || peers_missing+=("$p")
done
if [ ${#peers_missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
        "${peers_missing[@]}" >/dev/null || echo "the peers could not be installed; their rows are left out" >&2
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target zendrel zendrel-desktop zendrel_core_hello zendrel_bench zendrel_export_bench \
    zendrel_browse_bench zendrel_search_bench zendrel_clipboard_bench zendrel_import_bench zendrel_importfile_bench zendrel_report_bench zendrel_browser_bench \
    zendrel_undo_bench zendrel_idle_bench zendrel_links_bench zendrel_longline_bench zendrel_waiting_bench \
    >/dev/null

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
run browse build-release/bench/zendrel_browse_bench --sizes "${BROWSE_LOCATIONS:-10000,1000000}" --rounds 3
run clipboard build-release/bench/zendrel_clipboard_bench
run import build-release/bench/zendrel_import_bench "${LOCATIONS:-100000}"
run report build-release/bench/zendrel_report_bench
run importfile build-release/bench/zendrel_importfile_bench
run browser build-release/bench/zendrel_browser_bench "${LOCATIONS:-100000}"
run undo build-release/bench/zendrel_undo_bench "${LOCATIONS:-100000}"
run idle build-release/bench/zendrel_idle_bench "${BROWSE_IDLE_LOCATIONS:-10000}"
run links build-release/bench/zendrel_links_bench "${LINK_CHECKS:-10000}" "${LOCATIONS:-100000}"
run longline build-release/bench/zendrel_longline_bench "${LONG_LINE_MB:-50}"
run waiting build-release/bench/zendrel_waiting_bench "${LOCATIONS:-100000}"

# The command line's start: `zendrel --version` against a Qt Core program that prints one line, the
# best of three rounds of 300 starts each.
starts() { # program...
    local best=""
    for round in 1 2 3; do
        local begin end ms
        begin=$(date +%s%N)
        for _ in $(seq 300); do "$@" >/dev/null; done
        end=$(date +%s%N)
        ms=$(( (end - begin) / 300000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
program_us=$(starts build-release/src/zendrel --version)
floor_us=$(starts build-release/bench/zendrel_core_hello)
printf 'figure\tzendrel --version, one start (microseconds as ms/1000)\t%s\t%s\t1.5\n' "$program_us" "$floor_us" >"$logs/start.txt"

# `zendrel list` of every location, per location, at LIST_LARGE against LIST_SMALL: the best of three
# runs each, the sizes taking turns, on catalogues the browse benchmark builds.
list_cost() {
    local small=${LIST_SMALL:-100000} large=${LIST_LARGE:-1000000} folder n best begin end ns
    folder=$(mktemp -d)
    for n in "$small" "$large"; do
        mkdir -p "$folder/$n"
        build-release/bench/zendrel_browse_bench --build "$folder/$n" "$n" >/dev/null
    done
    declare -A per
    for _ in 1 2 3; do
        for n in "$small" "$large"; do
            begin=$(date +%s%N)
            build-release/src/zendrel --data "$folder/$n" list >/dev/null
            end=$(date +%s%N)
            ns=$(( (end - begin) / n ))
            if [ -z "${per[$n]:-}" ] || [ "$ns" -lt "${per[$n]}" ]; then per[$n]=$ns; fi
        done
    done
    rm -rf "$folder"
    printf 'figure\tlist, per location at %d against at %d (ns)\t%s\t%s\t1.25\n' "$large" "$small" \
        "${per[$large]}" "${per[$small]}"
}
list_cost >"$logs/list.txt" 2>&1 || { echo "list failed; its output is in $logs/list.txt" >&2; failed=1; }

run search build-release/bench/zendrel_search_bench "${SEARCH_LOCATIONS:-1000000}" "${LOCATIONS:-100000}"
run peers bash bench/peers.sh build-release "${PEER_SIZES:-10000,100000}" "${PEER_LARGE:-1000000}"

cat "$logs"/store.txt "$logs"/export.txt "$logs"/browse.txt "$logs"/search.txt "$logs"/browser.txt "$logs"/undo.txt \
    "$logs"/idle.txt "$logs"/links.txt "$logs"/longline.txt "$logs"/waiting.txt "$logs"/start.txt "$logs"/list.txt | awk -F'\t' '
    BEGIN { printf "%-78s %10s %10s %7s %7s  %s\n", "measure", "program ms", "floor ms", "ratio", "goal", "" }
    $1 == "figure" {
        program = $3; floor = $4; goal = $5
        if (goal ~ /(ms|MB)$/) {
            limit = goal; sub(/(ms|MB)$/, "", limit)
            met = (program + 0 <= limit + 0)
            # A bound may have a floor beside it, for its ratio to be read; the bound alone decides.
            if (floor ~ /^[0-9.]+$/ && floor + 0 > 0)
                printf "%-78s %10.1f %10.1f %7.2f %7s  %s\n", $2, program, floor, program / floor, "<=" goal, met ? "met" : "missed"
            else
                printf "%-78s %10.1f %10s %7s %7s  %s\n", $2, program, "-", "-", "<=" goal, met ? "met" : "missed"
        } else {
            r = program / floor; met = (r <= goal + 0)
            printf "%-78s %10.1f %10.1f %7.2f %7.2f  %s\n", $2, program, floor, r, goal, met ? "met" : "missed"
        }
    }'
# The second table: Zendrel beside its peers on the same files.
echo
awk -F'\t' '
    BEGIN { printf "%-58s %10s  %-16s %10s %7s %7s  %s\n", "measure", "Zendrel", "peer", "peer", "ratio", "goal", "" }
    $1 == "peer" {
        ratio = ($5 ~ /^[0-9.]+$/ && $5 + 0 > 0) ? sprintf("%.2f", $3 / $5) : "-"
        verdict = ($6 ~ /^[0-9.]+$/ && ratio != "-") ? (ratio + 0 <= $6 + 0 ? "met" : "missed") : ""
        printf "%-58s %10s  %-16s %10s %7s %7s  %s\n", $2, $3, $4, $5, ratio, ($6 == "-" ? "" : "<=" $6), verdict
    }' "$logs/peers.txt"
# The benchmarks that print their own lines.
for name in clipboard import importfile report undo idle longline; do
    echo
    echo "== $name"
    cat "$logs/$name.txt"
done
echo "(full outputs in $logs)"
exit $failed
