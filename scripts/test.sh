#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fixed_root.sh
ov_enter_fixed_root scripts/test.sh "$@"
bash scripts/deps.sh
started=$(date +%s)
ov_ccache_log_start

jobs=$(nproc)
# A warm compiler cache is most of a rebuild's speed; keep room for the
# sanitizer and fuzz builds beside the normal one, so that one run's entries
# are not evicted by the next (8 GB was cleaned up dozens of times a day).
command -v ccache >/dev/null && ccache -M 16G >/dev/null
build=${OV_BUILD_DIR:-build}

# Tests that need a real window get a private X server when there is no display.
if [[ -z "${DISPLAY:-}" ]]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
fi

# The foundation under AddressSanitizer first, so the closing summary below is
# the whole suite's.
# Tests build without debug information: it is most of the compile time and
# nobody steps through a CI run.
ov_forget_moved_build build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DOV_SANITIZE=address -DOV_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --target foundation_tests -j"$jobs"
asan_built=$(date +%s)
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -L '^foundation$' -j"$jobs" --output-on-failure

# Then every fuzz target over its corpus and on for new inputs, under the
# sanitizers, in a bounded time for all of them (skipped without clang). A
# fault found fails the run once the suite has run too.
fuzz_status=0
fuzz_started=$(date +%s)
OV_FUZZ_TOTAL_SECONDS=${OV_FUZZ_TOTAL_SECONDS:-72} OV_FUZZ_RUNS=${OV_FUZZ_RUNS:--1} bash scripts/fuzz.sh \
  || fuzz_status=$?
fuzz_seconds=$(( $(date +%s) - fuzz_started ))

main_started=$(date +%s)
bash scripts/build.sh "$build"
built=$(date +%s)
status=0
ctest --test-dir "$build" -j"$jobs" --output-on-failure || status=$?

# Every CI log ends with how the build went, so its trend stays visible.
ov_report_ccache
echo "build wall time: $((asan_built - started + built - main_started)) s" \
  "(sanitizer stage $((asan_built - started)) s, main $((built - main_started)) s);" \
  "fuzz targets built and run: $fuzz_seconds s; tests: $(( $(date +%s) - built )) s;" \
  "whole run: $(( $(date +%s) - started )) s"
((status != 0)) || status=$fuzz_status
exit $status
