#!/usr/bin/env bash
# Redraws the main window's pictures (title bar, status bar, start page,
# overlays) into resources/shell/pictures after a change of the drawing code
# in orvanedll/shell/artgen. Needs the Qt 5 development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/shell/artgen/OvShellPictureGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/shell_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/shell_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
