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
# What tests make at a cost and make the same every time (clips generated
# with ffmpeg, the GL driver's compiled shaders; see tests/support/
# OvTestPaths.h) is kept for every clone, as the compiler's objects are: a
# fresh clone's build folder would make it all again. A file no run has made
# for a month goes (the shader cache bounds its own size). The folder is
# made here, before the home guard's snapshot, which then leaves it out.
export OV_TEST_CACHE_DIR=${OV_TEST_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-tests}
mkdir -p "$OV_TEST_CACHE_DIR"
if [[ -d "$OV_TEST_CACHE_DIR/generated-media" ]]; then
  find "$OV_TEST_CACHE_DIR/generated-media" -type f -mtime +30 -delete 2>/dev/null || true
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

# CPU time (user and system, in seconds) of every child this shell waited
# for, from bash's "times" (whose second line is the children's): a stage
# run in a subshell that ends with this reports its own CPU alone.
# (times runs in the calling shell itself: a pipe or $(...) would fork a
# process that has no finished children.)
children_cpu_seconds() {
  local file
  file=$(mktemp)
  times >"$file"
  awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } print int(s + 0.5) }' "$file"
  rm -f "$file"
}
stage_dir=$(mktemp -d)

# Two builds start at once: the foundation under the sanitizers and
# everything else. Side by side they share the cores instead of queuing.
# The sanitizer stage writes to a log of its own, printed after the main
# build. The fuzz targets need no build of their own here: the main build
# replays every target's corpus through a plain driver (tests/fuzz, CTest
# label "fuzz"); real fuzzing with clang and the sanitizers is
# scripts/fuzz.sh's, run by hand (see README.md).
# Tests build without debug information: it is most of the compile time and
# nobody steps through a CI run.
# It configures only the folders the foundation's tests link (the whole
# tree took as much CPU to configure as the stage's warm build).
# It compiles unoptimised: on two cores from an empty cache that took 10.5
# CPU-minutes against 16 at -O1 (tests at -Og), and its tests still run in
# under a minute.
asan_modules="platform/comlite;platform/ovconfig;platform/process;platform/memory;tests/support;mediaplaycore/interfaces"
asan_modules+=";common/uikit/style;common/uikit/widgets;common/foundation"
asan_log=$(mktemp)
(
  ov_forget_moved_build build-asan
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O0 -DNDEBUG" -DOV_TEST_OPTIMIZE=-O0 -DOV_SANITIZE=address -DOV_BUILD_BENCH=OFF \
    -DOV_ONLY_MODULES="$asan_modules" >/dev/null
  status=0
  cmake --build build-asan --target foundation_tests -j"$jobs" || status=$?
  echo $(( $(date +%s) - started )) >"$stage_dir/asan_built"
  children_cpu_seconds >"$stage_dir/asan_build_cpu"
  exit $status
) >"$asan_log" 2>&1 &
asan_pid=$!

# The benchmarks are run by hand (bench/), never by the suite: their build
# is left to scripts/build.sh. Without them nothing here measures speed, and
# the libraries compile at -O1: -O2 took two thirds more CPU for the same
# results (baseline x86-64 has no fused multiply-add, so floating point
# rounds the same at both levels). The software device keeps its -O3.
build_status=0
( status=0; OV_BUILD_BENCH=OFF OV_OPTIMIZE=${OV_OPTIMIZE:--O1} bash scripts/build.sh "$build" || status=$?
  children_cpu_seconds >"$stage_dir/main_cpu"; exit $status ) || build_status=$?
built=$(date +%s)

# A failed build ends the run before the suite (once the sanitizer build has
# finished: nothing is left running).
asan_status=0
wait "$asan_pid" || asan_status=$?
if ((build_status != 0 || asan_status != 0)); then
  cat "$asan_log"
  rm -rf "$stage_dir" "$asan_log"
  ((build_status == 0)) || exit "$build_status"
  exit "$asan_status"
fi

# The foundation's tests under the sanitizers run beside the suite, at a
# lower priority: the suite mostly waits on real time, and on a warm cache
# the sanitizer stage ended after the main build, so waiting for it held the
# suite back. Their log follows the suite's.
(
  status=0
  ASAN_OPTIONS=detect_leaks=0 nice -n 10 ctest --test-dir build-asan -L '^foundation$' -j"$jobs" \
    --output-on-failure || status=$?
  echo $(( $(date +%s) - started )) >"$stage_dir/asan_tested"
  children_cpu_seconds >"$stage_dir/asan_tests_cpu"
  exit $status
) >>"$asan_log" 2>&1 &
asan_tests_pid=$!

# CTest starts the entries that took longest first (their COST, from
# cmake/OvTestCosts.txt), so no long one starts last.
# OV_TEST_JOBS: tests at once. Most entries wait on real time (media played
# at its rate, station processes, timeouts, pointers moved by script): at
# two per core the cores stood idle a quarter of the time, and four more
# keep them busy (on two cores the tests took 190-246 s instead of 306-349,
# at the same CPU time). (Host programs counted as two slots waited for two
# free ones while one-slot entries kept filling them: they all ran one after
# another at the end.) OV_TEST_LOAD: no entry starts while the load average
# is above it. Off by default: the load average is the whole machine's, so
# on a shared one (or a CPU set of two cores) the suite would run one entry
# at a time.
tests_started=$(date +%s)
home_list=$(mktemp)
bash tests/support/ov_home_guard.sh snapshot "$home_list"
status=0
# The fuzz replays run in the same CTest run as the other tests (on cores
# the tests, which mostly wait on real time, leave free); each adds its CPU
# time to this file, so the log can give it apart.
export OV_FUZZ_CPU_LOG=$stage_dir/fuzz_cpu
: >"$OV_FUZZ_CPU_LOG"
# Every test program adds its own CPU time (with the processes it started)
# to this one, under its entry's name: the log ranks them, so the entries
# worth making cheaper stand out run by run. (Within one program,
# OV_TEST_CASE_CPU_LOG=<file> has every case add its own; see
# tests/support/OvCaseCpuLog.h.)
export OV_TEST_CPU_LOG=$stage_dir/test_cpu
: >"$OV_TEST_CPU_LOG"
# An entry that fails is run once more: the scenes drive real programs in
# real time, and on a loaded machine one of many may lose a race with it.
# The first failure's output stays in the log ("Test Failed" above its
# pass), so a flaky scene is still seen and mended.
( status=0
  ctest --test-dir "$build" -j"${OV_TEST_JOBS:-$((jobs * 2 + 4))}" ${OV_TEST_LOAD:+--test-load "$OV_TEST_LOAD"} \
    --output-on-failure --repeat until-pass:2 || status=$?
  children_cpu_seconds >"$stage_dir/tests_cpu"; exit $status ) || status=$?
tests_seconds=$(( $(date +%s) - tests_started ))
wait "$asan_tests_pid" || asan_status=$?
cat "$asan_log"
rm -f "$asan_log"

# Every CI log ends with how the build went, so its trend stays visible.
ov_report_ccache
echo "from the start: sanitizer build $(cat "$stage_dir/asan_built" 2>/dev/null || echo "?") s," \
  "main build $((built - started)) s, sanitizer tests done $(cat "$stage_dir/asan_tested" 2>/dev/null || echo "?") s;" \
  "tests: $tests_seconds s; whole run: $(( $(date +%s) - started )) s"
# CPU time per stage and of everything this run started, per thousand
# lines of source, so that the cost of a cold build can be followed as the
# tree grows. The fuzz replays' share is taken out of the tests'.
children_cpu_seconds >"$stage_dir/all_cpu"
cpu_seconds=$(cat "$stage_dir/all_cpu")
fuzz_cpu=$(awk '{ s += $1 } END { print int(s + 0.5) }' "$stage_dir/fuzz_cpu")
lines=$(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null | xargs cat 2>/dev/null | wc -l || true)
asan_cpu=$(cat "$stage_dir/asan_build_cpu" "$stage_dir/asan_tests_cpu" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }')
awk -v s="$cpu_seconds" -v l="$lines" -v asan="$asan_cpu" \
    -v main="$(cat "$stage_dir/main_cpu" 2>/dev/null || echo 0)" -v fuzz="$fuzz_cpu" \
    -v tests="$(cat "$stage_dir/tests_cpu" 2>/dev/null || echo 0)" 'BEGIN {
  printf "CPU time by stage: sanitizer %.1f min, main build %.1f min, fuzz replay %.1f min, tests %.1f min\n",
    asan / 60, main / 60, fuzz / 60, (tests - fuzz) / 60
  printf "CPU time: %.1f min", s / 60
  if (l > 0) printf " for %d lines (%.2f CPU-min per 1,000 lines)", l, s / 60 / (l / 1000)
  print "" }'
sort -rn "$OV_TEST_CPU_LOG" | awk '
  { total += $1; if (NR <= 12) top = top sprintf("%s%s %.1f s", NR > 1 ? ", " : "", $2, $1) }
  END { if (NR) printf "CPU time by test program (%.1f min in %d): %s\n", total / 60, NR, top }'
# A failing entry's own lines are lost in a long log whose middle gets cut
# when it is shown; the log's last lines name each failed check again.
if ((status != 0)); then
  echo "failed entries:"; cat "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
  echo "failed checks:"
  awk '/: Failure$/ { n = 7 } n > 0 { print; n--; next } /\[  FAILED  \] .*\(/ { print }' \
    "$build/Testing/Temporary/LastTest.log" 2>/dev/null | cut -c1-300 | head -n 80
fi
rm -rf "$stage_dir"
((status != 0)) || status=$asan_status
bash tests/support/ov_home_guard.sh check "$home_list" || status=1
rm -f "$home_list"
exit $status
