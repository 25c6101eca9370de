#!/usr/bin/env bash
# The import of one generated bookmark file by Zendrel's command line and by the peers that are
# installed, buku (`buku --tacit -i FILE`) and KDE's bookmark editor (`keditbookmarks --importns FILE`),
# each as its users run it, in a scratch home folder of its own, on the same file: the best of three
# rounds, the programs taking turns within each round. Then the size of what each keeps, and Zendrel's
# cost per bookmark at each size (the largest size is Zendrel's alone, one round).
# Prints lines of: "peer", measure, Zendrel, peer's name, peer's figure, goal (a ratio the Zendrel
# figure may be of the peer's at most), for scripts/bench.sh's second table.
#
# Usage: bench/peers.sh BUILD_DIR SIZES LARGE   (SIZES separated by commas, e.g. 10000,100000)
set -euo pipefail
build=$1
sizes=$2
large=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

have_buku=0
have_kde=0
command -v buku >/dev/null && have_buku=1
command -v keditbookmarks >/dev/null && have_kde=1

now_ns() { date +%s%N; }

# Runs one program on the document in a fresh home folder; prints its wall time in ms, then the bytes
# it keeps.
run_zendrel() { # document home
    local home=$2 begin end
    mkdir -p "$home/data" "$home/config"
    begin=$(now_ns)
    HOME=$home ZENDREL_DATA=$home/data ZENDREL_CONFIG_DIR=$home/config \
        "$build/src/zendrel" import --type html --method guess "$1" >/dev/null
    end=$(now_ns)
    echo "$(( (end - begin) / 1000000 )) $(du -cb "$home"/data/*.TPS | tail -1 | cut -f1)"
}
run_buku() {
    local home=$2 begin end
    mkdir -p "$home"
    begin=$(now_ns)
    env -u XDG_DATA_HOME HOME="$home" buku --nostdin --tacit -i "$1" </dev/null >/dev/null 2>&1
    end=$(now_ns)
    echo "$(( (end - begin) / 1000000 )) $(stat -c %s "$home/.local/share/buku/bookmarks.db")"
}
run_kde() {
    local home=$2 begin end
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    begin=$(now_ns)
    HOME=$home XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
        dbus-run-session -- keditbookmarks --importns "$1" >/dev/null 2>&1
    end=$(now_ns)
    echo "$(( (end - begin) / 1000000 )) $(stat -c %s "$home/.local/share/konqueror/bookmarks.xml")"
}

best() { # program document rounds -> "ms bytes", the fastest round's
    local program=$1 document=$2 rounds=$3 best_ms="" bytes=0 r ms size
    for r in $(seq "$rounds"); do
        read -r ms size < <("run_$program" "$document" "$work/$program-$r-$RANDOM")
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; bytes=$size; fi
    done
    echo "$best_ms $bytes"
}

declare -A zms zbytes
IFS=, read -ra list <<<"$sizes"
for n in "${list[@]}"; do
    document=$work/bookmarks-$n.html
    "$build/bench/zendrel_importfile_bench" --write "$n" "$document" >/dev/null
    declare -A ms bytes
    ms=() bytes=()
    for r in 1 2 3; do
        for program in zendrel buku kde; do
            [ "$program" = buku ] && [ $have_buku = 0 ] && continue
            [ "$program" = kde ] && [ $have_kde = 0 ] && continue
            read -r t size < <(best "$program" "$document" 1)
            if [ -z "${ms[$program]:-}" ] || [ "$t" -lt "${ms[$program]}" ]; then
                ms[$program]=$t
                bytes[$program]=$size
            fi
        done
    done
    zms[$n]=${ms[zendrel]}
    zbytes[$n]=${bytes[zendrel]}
    for program in buku kde; do
        [ -z "${ms[$program]:-}" ] && continue
        name=$([ $program = buku ] && echo buku || echo keditbookmarks)
        goal=$([ $program = buku ] && echo - || echo 1.0)
        printf 'peer\timport of %d bookmarks (ms)\t%s\t%s\t%s\t%s\n' "$n" "${ms[zendrel]}" "$name" "${ms[$program]}" "$goal"
        goal=$([ $program = buku ] && echo 2.0 || echo -)
        printf 'peer\tcatalogue after the import of %d (MB)\t%s\t%s\t%s\t%s\n' "$n" \
            "$(awk -v b="${bytes[zendrel]}" 'BEGIN { printf "%.1f", b / 1e6 }')" "$name" \
            "$(awk -v b="${bytes[$program]}" 'BEGIN { printf "%.1f", b / 1e6 }')" "$goal"
    done
done
unset ms bytes

# The cost per bookmark as the catalogue grows: the largest size, once, against the smallest.
first=${list[0]}
if [ -n "$large" ] && [ "$large" != 0 ]; then
    document=$work/bookmarks-$large.html
    "$build/bench/zendrel_importfile_bench" --write "$large" "$document" >/dev/null
    read -r t size < <(best zendrel "$document" 1)
    rm -f "$document"
    printf 'peer\timport cost per bookmark at %d (µs)\t%s\tZendrel at %d\t%s\t1.25\n' "$large" \
        "$(awk -v t="$t" -v n="$large" 'BEGIN { printf "%.1f", t * 1000 / n }')" "$first" \
        "$(awk -v t="${zms[$first]}" -v n="$first" 'BEGIN { printf "%.1f", t * 1000 / n }')"
    printf 'peer\tcatalogue after the import of %d (MB)\t%s\t-\t-\t-\n' "$large" \
        "$(awk -v b="$size" 'BEGIN { printf "%.1f", b / 1e6 }')"
fi
