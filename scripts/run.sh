#!/usr/bin/env bash
# Builds Zendrel where something changed and starts the desktop program with its data in
# ${ZENDREL_DATA:-$HOME/Zendrel}, made when missing. Further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR=ON >/dev/null
fi
cmake --build build --target zendrel zendrel-desktop
data="${ZENDREL_DATA:-$HOME/Zendrel}"
mkdir -p "$data"
exec build/src/zendrel --data "$data" "$@"
