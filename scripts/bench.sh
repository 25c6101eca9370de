#!/usr/bin/env bash
# Builds and runs every benchmark of bench/ (in the normal build folder) and prints their tables one
# after another. Usage: scripts/bench.sh [NAME...] with NAME one of store, export, browse, clipboard,
# importfile
# (all of them when none is given).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(store export browse clipboard importfile)
status=0
for name in "${names[@]}"; do
    case "$name" in
    store) program=zendrel_bench ;;
    *) program="zendrel_${name}_bench" ;;
    esac
    cmake --build build --target "$program" -j6 >/dev/null
    echo "== $name"
    "build/bench/$program" || status=1
done
exit "$status"
