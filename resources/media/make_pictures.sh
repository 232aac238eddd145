#!/usr/bin/env bash
# Redraws the media kinds' icons, blank pictures and state pictures into
# resources/media/pictures after a change of the drawing code in
# orvanedll/media/artgen. Needs the Qt 5 development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/media/artgen/OvMediaPictureGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/media_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/media_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
