#!/usr/bin/env bash
# Builds and runs the benchmarks by hand; each prints its rows beside their floors. Arguments go to
# the search benchmark (the number of locations, then the number inserted with and without the index).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR=ON >/dev/null
fi
cmake --build build -j6 --target zendrel zendrel_bench zendrel_export_bench zendrel_browse_bench \
    zendrel_import_bench zendrel_search_bench
status=0
for bench in zendrel_bench zendrel_export_bench zendrel_import_bench; do
    echo "== $bench"
    build/bench/$bench || status=1
done
echo "== zendrel_browse_bench"
QT_QPA_PLATFORM=offscreen build/bench/zendrel_browse_bench || status=1
echo "== zendrel_search_bench"
build/bench/zendrel_search_bench "$@" || status=1
exit $status
