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
# moc's outputs are kept per output path (cmake/moc/OvMocCache.sh); where a
# clone builds in place, every clone's paths are new: a slot no call has
# changed for a month goes.
moc_cache=${OV_MOC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-moc}
if [[ -d "$moc_cache" ]]; then
  find "$moc_cache" -mindepth 1 -maxdepth 1 -type d -mtime +30 -exec rm -rf {} + 2>/dev/null || true
fi
build=${OV_BUILD_DIR:-build}

# Tests that need a real window get a private X server when there is no
# display, on a display number it picks free (runs side by side on one
# machine would otherwise share one).
if [[ -z "${DISPLAY:-}" ]]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in {1..100}; do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  export DISPLAY=:$(head -n 1 "$display_file")
  rm -f "$display_file"
fi

# Three builds start at once: the foundation under AddressSanitizer, the fuzz
# targets (at idle priority, see below) and everything else. Side by side
# they share the cores instead of queuing. The two beside the main build
# write to logs of their own, printed in order.
# Tests build without debug information: it is most of the compile time and
# nobody steps through a CI run.
asan_log=$(mktemp)
(
  ov_forget_moved_build build-asan
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DOV_SANITIZE=address -DOV_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan --target foundation_tests -j"$jobs"
  echo $(( $(date +%s) - started )) >"$asan_log.seconds"
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -L '^foundation$' -j"$jobs" --output-on-failure
  echo $(( $(date +%s) - started )) >"$asan_log.tests"
) >"$asan_log" 2>&1 &
asan_pid=$!

# The fuzz targets build at idle priority: on what the other two builds, and
# then the suite (which mostly waits on real time), leave free of the cores.
# Nothing else waits for them until the suite has run.
idle=()
chrt --idle 0 true 2>/dev/null && idle=(chrt --idle 0)
fuzz_log=$(mktemp)
(
  OV_JOBS=$jobs OV_FUZZ_STEP=build "${idle[@]}" bash scripts/fuzz.sh
  echo $(( $(date +%s) - started )) >"$fuzz_log.seconds"
) >"$fuzz_log" 2>&1 &
fuzz_pid=$!

build_status=0
bash scripts/build.sh "$build" || build_status=$?
built=$(date +%s)

# A failed build, or a sanitizer fault in the foundation, ends the run before
# the suite (once the other steps have finished: nothing is left running).
asan_status=0
wait "$asan_pid" || asan_status=$?
cat "$asan_log"
asan_seconds=$(cat "$asan_log.seconds" 2>/dev/null || echo "?")
asan_tests_seconds=$(cat "$asan_log.tests" 2>/dev/null || echo "?")
rm -f "$asan_log" "$asan_log.seconds" "$asan_log.tests"
if ((build_status != 0 || asan_status != 0)); then
  wait "$fuzz_pid" || true
  cat "$fuzz_log"
  rm -f "$fuzz_log" "$fuzz_log.seconds"
  ((build_status == 0)) || exit "$build_status"
  exit "$asan_status"
fi

# A fresh clone has no run times of its own: CTest starts the entries that
# took longest in an earlier run first, so no long one starts last.
costs=$build/Testing/Temporary/CTestCostData.txt
if [[ ! -f "$costs" ]]; then
  mkdir -p "$(dirname "$costs")"
  awk '!/^#/ && NF == 2 { print $1, 1, $2 } END { print "---" }' cmake/OvTestCosts.txt >"$costs"
fi
# OV_TEST_JOBS: tests at once. Most of them wait on real time (media played
# at its rate, timeouts), so one and a half per core keeps the cores busier
# (on two cores the suite took 134 s instead of 181 s, with the same CPU).
tests_started=$(date +%s)
home_list=$(mktemp)
bash tests/support/ov_home_guard.sh snapshot "$home_list"
status=0
ctest --test-dir "$build" -j"${OV_TEST_JOBS:-$(( (jobs * 3 + 1) / 2 ))}" --output-on-failure || status=$?
tests_seconds=$(( $(date +%s) - tests_started ))

fuzz_build_status=0
wait "$fuzz_pid" || fuzz_build_status=$?
cat "$fuzz_log"
fuzz_build_seconds=$(cat "$fuzz_log.seconds" 2>/dev/null || echo "?")
rm -f "$fuzz_log" "$fuzz_log.seconds"

# Every fuzz target over its corpus and on for new inputs, under the
# sanitizers, in a bounded time for all of them (skipped without clang). A
# fuzzer runs on one core: with the suite over, one runs on each core, each
# for its share of the time as if alone. They run after the suite, not
# beside it: fuzzers take a core from tests that wait on real media, and a
# thumbnail test ran past its 20 s that way.
fuzz_status=$fuzz_build_status
if ((fuzz_build_status == 0)); then
  OV_FUZZ_PARALLEL=$jobs OV_FUZZ_STEP=run OV_FUZZ_TOTAL_SECONDS=${OV_FUZZ_TOTAL_SECONDS:-72} \
    OV_FUZZ_RUNS=${OV_FUZZ_RUNS:--1} bash scripts/fuzz.sh || fuzz_status=$?
fi
fuzz_seconds=$(( $(date +%s) - started ))

# Every CI log ends with how the build went, so its trend stays visible.
ov_report_ccache
echo "from the start: sanitizer build $asan_seconds s, main build $((built - started)) s," \
  "sanitizer tests done $asan_tests_seconds s, fuzz build (at idle priority) $fuzz_build_seconds s;" \
  "tests: $tests_seconds s; fuzz run done $fuzz_seconds s; whole run: $(( $(date +%s) - started )) s"
# CPU time of everything this run started, per thousand lines of source, so
# that the cost of a cold build can be followed as the tree grows.
# (times must run in this shell: a subshell has no finished children.)
times_file=$(mktemp)
times >"$times_file"
cpu_seconds=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } print int(s) }' \
  "$times_file")
rm -f "$times_file"
lines=$(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null | xargs cat 2>/dev/null | wc -l || true)
awk -v s="$cpu_seconds" -v l="$lines" 'BEGIN {
  printf "CPU time: %.1f min", s / 60
  if (l > 0) printf " for %d lines (%.2f CPU-min per 1,000 lines)", l, s / 60 / (l / 1000)
  print "" }'
((status != 0)) || status=$fuzz_status
bash tests/support/ov_home_guard.sh check "$home_list" || status=1
exit $status
