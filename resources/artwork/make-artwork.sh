#!/usr/bin/env bash
# Draws the program's artwork again (DrawArtwork.cpp) and writes the files that the program carries in
# its resources: the icons as multi-size .ICO files, the splash picture as .GIF, and the PNG icons that
# are installed for the desktop. Needs qt6-base-dev, g++ and ImageMagick; the build does not run it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="$(dirname "$here")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -fPIC -O1 "$here/DrawArtwork.cpp" -o "$work/DrawArtwork" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/DrawArtwork" "$work"

# Windows icons keep their classic sizes; the 256-pixel frame of the program's icon is for large views.
icon() { # name stem sizes...
    local name="$1" stem="$2"
    shift 2
    local files=()
    for s in "$@"; do files+=("$work/$stem-$s.png"); done
    convert "${files[@]}" "$res/$name"
}
icon ZENDRL.ICO zendrel 16 24 32 48 64 128
icon RAVOVU.ICO card 16 24 32 48
icon CANADA.ICO export 16 24 32 48
icon QWFLTOGL.ICO filter 16 24 32

convert "$work/picture.png" -dither FloydSteinberg -colors 255 "$res/ZENDRL01.GIF"

mkdir -p "$res/desktop"
cp "$work/zendrel-256.png" "$res/desktop/zendrel-256.png"
cp "$work/zendrel-48.png" "$res/desktop/zendrel-48.png"
