#!/usr/bin/env bash
# Installs what is missing and builds everything (Release, as the tests build),
# from the fixed path that lets the compiler cache serve every clone.
#   scripts/build.sh [build folder]   (default: $OV_BUILD_DIR or build)
# OV_BUILD_BENCH=OFF leaves out the benchmark programs (CI runs none of them;
# their -O2 sources were some three CPU-minutes of a cold build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fixed_root.sh
ov_enter_fixed_root scripts/build.sh "$@"
bash scripts/deps.sh
build=${1:-${OV_BUILD_DIR:-build}}
ov_forget_moved_build "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DOV_BUILD_BENCH="${OV_BUILD_BENCH:-ON}" >/dev/null
cmake --build "$build" -j"${OV_JOBS:-$(nproc)}"
