#!/usr/bin/env bash
# Redraws every picture under resources/kit with the kit's art generator.
# Usage: resources/kit/make_art.sh <cmake build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build folder}"
cmake --build "$build" --target uikit_kitart
QT_QPA_PLATFORM=offscreen "$build/bin/uikit_kitart" "$here"
echo "pictures written to $here"
