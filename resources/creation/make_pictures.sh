#!/usr/bin/env bash
# Redraws the media creation dialogs' pictures into resources/creation/pictures
# after a change of make_pictures.py; the searching animation becomes a GIF
# through ffmpeg.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_pictures.py" "$work"
ffmpeg -v error -y -framerate 10 -i "$work/spinner_%02d.png" \
  -filter_complex "split[a][b];[a]palettegen=reserve_transparent=0[p];[b][p]paletteuse" -loop 0 \
  "$here/pictures/icon_shuaxin.gif"
echo "pictures written to $here/pictures"
