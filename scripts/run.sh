#!/usr/bin/env bash
# Installs what is missing, builds Zendrel and starts it with its data in ~/Zendrel (or $ZENDREL_DATA).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR=ON >/dev/null
cmake --build build
data="${ZENDREL_DATA:-$HOME/Zendrel}"
mkdir -p "$data"
exec build/src/zendrel --data "$data"
