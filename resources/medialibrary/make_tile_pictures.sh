#!/usr/bin/env bash
# Redraws the media tile's and its preview's pictures into
# resources/medialibrary/pictures/tile after a change of the drawing code in
# orvanedll/ui/medialibrary/artgen, and joins the loading frames into the
# animation. Needs the Qt 5 development files and ffmpeg.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_file="$here/../../orvanedll/ui/medialibrary/artgen/OvMediaTilePictureGenerator.cpp"
out="$here/pictures/tile"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -I"$here/../../common/uikit" "$source_file" -o "$work/tile_pictures" $(pkg-config --cflags --libs Qt5Gui)
"$work/tile_pictures" "$out"
ffmpeg -loglevel error -y -framerate 12 -i "$out/load_frames/%02d.png" \
  -vf "split[a][b];[a]palettegen=max_colors=32[p];[b][p]paletteuse" -loop 0 "$out/icon_load.gif"
rm -rf "$out/load_frames"
echo "pictures written to $out"
