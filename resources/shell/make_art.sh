#!/usr/bin/env bash
# Redraws the shell's pictures after a change of host/artgen.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target shell_artgen
"$build/bin/shell_artgen" "$here"
