#!/usr/bin/env bash
# Redraws the transcoding assistant's pictures into resources/assistant/pictures
# after a change of the drawing code in assistant/artgen. Needs the Qt 5
# development files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../assistant/artgen/OvAssistantArtGenerator.cpp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/assistant_pictures" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/assistant_pictures" "$here/pictures"
echo "pictures written to $here/pictures"
