#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs one of them (or, with no NAME, each in turn) for SECONDS seconds, starting from
# the seed inputs in fuzz/corpus/NAME where there are any. New inputs that a run finds are kept in
# build-fuzz/corpus/NAME, so later runs go on from there; crashes are left in build-fuzz/crashes/NAME.
#   scripts/fuzz.sh [NAME [SECONDS]]     NAME: a file name of fuzz/*.cpp without ".cpp"
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
name=${1:-}
seconds=${2:-${FUZZ_SECONDS:-60}}
if [[ -n "$name" && ! " ${targets[*]} " =~ " $name " ]]; then
    echo "usage: scripts/fuzz.sh [NAME [SECONDS]]; NAME is one of: ${targets[*]}" >&2
    exit 2
fi
bash scripts/install-deps.sh
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo=sudo
    $sudo apt-get install -y clang libclang-rt-dev # Debian 12: clang 14 and its libFuzzer runtime
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZENDREL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j 6 # shared machines: at most six jobs
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in ${name:-${targets[@]}}; do
    corpus="build-fuzz/corpus/$target"
    crashes="build-fuzz/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    seeds=()
    if [ -d "fuzz/corpus/$target" ]; then seeds=("fuzz/corpus/$target"); fi
    echo "== $target, $seconds seconds"
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}"
done
