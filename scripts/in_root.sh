#!/usr/bin/env bash
# Runs one command inside the fixed path the build scripts use, so a build
# folder made by scripts/build.sh can be tested and rebuilt by hand from
# any clone or worktree (its CTest files name that path):
#   scripts/in_root.sh ctest --test-dir build -R stage
#   scripts/in_root.sh cmake --build build --target orvanedll_stage_tests
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fixed_root.sh
if [[ -z "${OV_IN_FIXED_ROOT:-}" ]]; then
  ov_enter_fixed_root scripts/in_root.sh "$@"
fi
exec "$@"
