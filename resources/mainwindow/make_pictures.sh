#!/usr/bin/env bash
# Redraws the main window widgets' pictures into
# resources/mainwindow/pictures after a change of the drawing code in
# orvanedll/ui/mainwindow/artgen. Needs the Qt 5 development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/ui/mainwindow/artgen/OvMainWindowPictureGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/mainwindow_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/mainwindow_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
