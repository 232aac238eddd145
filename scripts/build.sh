#!/usr/bin/env bash
# Installs what is missing and builds everything (Release, as the tests build),
# from the fixed path that lets the compiler cache serve every clone.
#   scripts/build.sh [build folder]   (default: $OV_BUILD_DIR or build)
# OV_BUILD_BENCH=OFF leaves out the benchmark programs (CI runs none of them;
# their -O2 sources were some three CPU-minutes of a cold build).
# OV_OPTIMIZE sets the libraries' and programs' optimisation (default -O2).
# Lower levels are for builds that only run the tests: the benchmarks
# measure the libraries as they ship, so they need -O2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fixed_root.sh
ov_enter_fixed_root scripts/build.sh "$@"
bash scripts/deps.sh
build=${1:-${OV_BUILD_DIR:-build}}
ov_forget_moved_build "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="${OV_OPTIMIZE:--O2} -DNDEBUG" -DOV_BUILD_BENCH="${OV_BUILD_BENCH:-ON}" >/dev/null
cmake --build "$build" -j"${OV_JOBS:-$(nproc)}"
