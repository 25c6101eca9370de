#!/usr/bin/env bash
# Builds Zendrel where something changed and starts the desktop program with its data in $ZENDREL_DATA,
# else in the user's data folder (~/.local/share/Zendrel, or ~/Zendrel where that already holds the
# data files), made when missing. Further arguments go to the program (--data DIR names another folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR=ON >/dev/null
fi
cmake --build build --target zendrel zendrel-desktop
exec build/src/zendrel --user-data "$@"
