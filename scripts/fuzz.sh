#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs one of them (or, with no NAME, each in turn) for SECONDS seconds, starting
# from fuzz/corpus/NAME. New inputs that the run finds are kept in build-fuzz/corpus/NAME, crashes in
# build-fuzz/crashes/NAME.
#   scripts/fuzz.sh [NAME [SECONDS]]     NAME: filter_language, ini_access, line_file, internet_shortcut
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(filter_language ini_access line_file internet_shortcut)
name=${1:-}
seconds=${2:-60}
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
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
    echo "== $target, $seconds seconds"
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$target/" "build-fuzz/corpus/$target" "fuzz/corpus/$target"
done
