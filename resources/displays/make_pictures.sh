#!/usr/bin/env bash
# Redraws the output and screen editor's pictures into
# resources/displays/pictures after a change of the drawing code in
# orvanedll/displays/artgen. Needs the Qt 5 development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/displays/artgen/OvMonitorEditPictureGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/monitoredit_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/monitoredit_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
