#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fixed_root.sh
ov_enter_fixed_root scripts/test.sh "$@"
bash scripts/deps.sh
started=$(date +%s)
cache_before=$(ov_ccache_counters)

jobs=$(nproc)
# A warm compiler cache is most of a rebuild's speed; keep room for the
# sanitizer builds beside the normal one.
command -v ccache >/dev/null && ccache -M 8G >/dev/null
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
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -L '^foundation$' -j"$jobs" --output-on-failure

bash scripts/build.sh "$build"
built=$(date +%s)
status=0
ctest --test-dir "$build" -j"$jobs" --output-on-failure || status=$?

# Every CI log ends with how the build went, so its trend stays visible.
ov_report_ccache "$cache_before"
echo "build wall time (both stages): $((built - started)) s; whole run: $(( $(date +%s) - started )) s"
exit $status
