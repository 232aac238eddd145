#!/usr/bin/env bash
# Redraws the canvas editor's tool-bar pictures into resources/stage/pictures
# after a change of the drawing code in orvanedll/stage/artgen. Needs the
# Qt 5 development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/stage/artgen/OvStagePictureGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/stage_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/stage_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
