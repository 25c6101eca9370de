#!/usr/bin/env bash
# Installs the Debian packages Zendrel needs, and only those that are missing; packages named as
# arguments besides (CI's package checks name theirs).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config clang-format qt6-base-dev libsqlite3-dev
          libgl-dev xvfb xauth clang xclip fonts-liberation poppler-utils
          groff-base
          zsh
          fish
          dpkg-dev
          file
          liblz4-dev
          openssl
          "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
