#!/usr/bin/env bash
# Installs what is missing, builds Zendrel and runs every test. Warnings stop the build only with
# ZENDREL_WERROR=ON in the environment, as CI sets it: a newer compiler may warn where ours does not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDREL_WERROR="${ZENDREL_WERROR:-OFF}" \
    >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
