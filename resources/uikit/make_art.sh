#!/usr/bin/env bash
# Redraws every picture under resources/uikit with the toolkit's art generator.
# Usage: resources/uikit/make_art.sh <cmake build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build folder}"
cmake --build "$build" --target uikit_artgen
frames="$(mktemp -d)"
trap 'rm -rf "$frames"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/uikit_artgen" "$here" "$frames"
# The loading animation is a GIF; Qt writes no GIF, so ffmpeg assembles the frames.
ffmpeg -loglevel error -y -framerate 12 -i "$frames/loading_%02d.png" \
  -filter_complex "[0]split[a][b];[a]palettegen=max_colors=64[p];[b][p]paletteuse=dither=none" \
  -loop 0 "$here/dialog/loading.gif"
echo "pictures written to $here"
