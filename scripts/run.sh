#!/usr/bin/env bash
# Builds Zendrel where something changed and starts the desktop program with its data in $ZENDREL_DATA,
# else in the user's data folder (~/.local/share/Zendrel, or ~/Zendrel where that already holds the
# data files), made when missing. Further arguments go to the program (--data DIR names another folder).
# Warnings stop the build only with ZENDREL_WERROR=ON in the environment, as for scripts/test.sh, which
# shares build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
werror=${ZENDREL_WERROR:-OFF}
# Configures when build/ is new or was configured with the other warnings setting.
if [ ! -f build/build.ninja ] || ! grep -qx "ZENDREL_WERROR:BOOL=$werror" build/CMakeCache.txt; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR="$werror" >/dev/null
fi
cmake --build build --target zendrel zendrel-desktop
exec build/src/zendrel "$@"
