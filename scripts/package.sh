#!/usr/bin/env bash
# Builds the Debian package of Zendrel from this tree: a Release build in build-package/, then CPack's
# DEB generator, which finds the package's dependencies from the programs. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Installing builds only the programs and what they ship, not the tests and benchmarks.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENDREL_WERROR="${ZENDREL_WERROR:-OFF}" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    >/dev/null
cmake --build build-package --target zendrel zendrel-desktop zendrel_docs zendrel_changelog
# Files get the modes a package needs whatever the builder's umask.
(umask 022 && cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/zendrel_*.deb
