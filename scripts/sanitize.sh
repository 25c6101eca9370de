#!/usr/bin/env bash
# Builds once more with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole suite, the
# window tests included (offscreen), under them with leak detection on. Warnings stop the build only with
# ZENDREL_WERROR=ON in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENDREL_WERROR="${ZENDREL_WERROR:-OFF}" \
    -DZENDREL_SANITIZE=ON >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
