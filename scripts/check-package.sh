#!/usr/bin/env bash
# Checks a Debian package of Zendrel (scripts/package.sh) offline: its desktop entry and AppStream
# metainfo validate, lintian finds no error, and the programs run from the package's files, unpacked
# into a scratch root: the version, then a category, a location and a listing in a scratch data folder.
set -euo pipefail
deb=${1:?usage: check-package.sh PACKAGE.deb}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/zendrel.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.zendrel.Zendrel.metainfo.xml"
lintian --fail-on error --tag-display-limit 0 "$deb"
# The dependencies come from the programs' libraries.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6'

zendrel=$scratch/root/usr/bin/zendrel
mkdir "$scratch/data" "$scratch/config"
export ZENDREL_DATA=$scratch/data ZENDREL_CONFIG_DIR=$scratch/config
"$zendrel" --version
"$zendrel" category add News
"$zendrel" add https://www.debian.org/ --category News --description Debian
listed=$("$zendrel" list)
expected=$(printf 'https://www.debian.org/\tDebian\tNews\t0\thttps')
if [ "$listed" != "$expected" ]; then
    echo "check-package: the installed zendrel listed: $listed" >&2
    exit 1
fi
# The manual page is there and reads without a warning.
if gzip -dc "$scratch/root/usr/share/man/man1/zendrel.1.gz" | groff -man -Tutf8 -ww -z 2>&1 | grep .; then
    exit 1
fi
echo "check-package: $(basename "$deb") is sound"
