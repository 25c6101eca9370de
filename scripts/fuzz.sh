#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan) in build-fuzz/ and runs them.
#   scripts/fuzz.sh                 every target for 60 seconds
#   scripts/fuzz.sh NAME [SECONDS]  one target (import_line, import_document)
# Each target starts from its seed corpus in fuzz/corpus/NAME and keeps what it finds in
# build-fuzz/corpus/NAME; a crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(import_line import_document)
if [ $# -ge 1 ]; then targets=("$1"); fi
seconds="${2:-60}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DZENDREL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j6 --target "${targets[@]}"

for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t"
    seeds=()
    if [ -d "fuzz/corpus/$t" ]; then seeds=("fuzz/corpus/$t"); fi
    echo "== $t for ${seconds}s"
    (cd build-fuzz && "./fuzz/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        "corpus/$t" "${seeds[@]/#/../}")
done
