#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz, and runs each for FUZZ_SECONDS (60 unless set). Usage: scripts/fuzz.sh [TARGET...]
# (the targets' names without "fuzz_", all of them when none is given). A target's corpus is kept in
# build-fuzz/corpus/<name>, so later runs go on from where earlier ones stopped; a crash leaves its input
# in build-fuzz/crashes/<name>. Seed inputs of a target, if any, are in fuzz/corpus/<name>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_FUZZ=ON >/dev/null

if [ "$#" -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
for name in "${targets[@]}"; do
    cmake --build build-fuzz --target "fuzz_$name" -j6
done
for name in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$name"
    crashes="build-fuzz/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    # Hand-written seed inputs, where a target has them, start the corpus off.
    seeds=()
    if [ -d "fuzz/corpus/$name" ]; then seeds=("fuzz/corpus/$name"); fi
    echo "== fuzz_$name for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "${seeds[@]}"
done
