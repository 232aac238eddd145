#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer, under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of their own,
# then runs each over its corpus and on for a bounded number of new inputs.
#
#   scripts/fuzz.sh                         every target, a short bounded run
#   scripts/fuzz.sh datapack_stream         one target
#   OV_FUZZ_RUNS=-1 OV_FUZZ_SECONDS=600 scripts/fuzz.sh datapack_stream
#                                           after a change to its parser
#
# CI does not run this: it replays the corpora through the plain driver of
# the normal build (tests/fuzz). When and for how long to fuzz: README.md.
#
# OV_FUZZ_RUNS: inputs per target (default 20000, -1 for no limit);
# OV_FUZZ_SECONDS: time per target, 0 for no limit (default 10);
# OV_FUZZ_TOTAL_SECONDS: instead, a time for all the targets together, shared
# out evenly (as if they ran one after another); OV_FUZZ_PARALLEL: targets
# fuzzed at once, each on a core of its own (default 1; give no more than
# the free cores, so each still gets its time); OV_FUZZ_STEP: build or run
# alone (default both); OV_FUZZ_SEED: libFuzzer's seed (default 1, so a bounded run
# makes the same inputs on every machine and a fault CI finds is one found
# here first; 0 for a fresh seed each run). New inputs go to a scratch
# folder; a crash, a hang (-timeout) or an allocation past the limit leaves
# its input in <build>/artifacts and fails the script. It installs clang 14
# and its libFuzzer runtime where missing (scripts/deps.sh fuzz); where they
# still are not there, it says so and ends successfully: there is nothing to run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh fuzz

if ! command -v clang++-14 >/dev/null \
    || [[ ! -f "$(clang-14 -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]]; then
  echo "fuzz: skipped: clang-14 with libFuzzer is not installed (scripts/deps.sh installs it)"
  exit 0
fi

source scripts/fixed_root.sh
ov_enter_fixed_root scripts/fuzz.sh "$@"

build=${OV_FUZZ_BUILD_DIR:-build-fuzz}
runs=${OV_FUZZ_RUNS:-20000}
seconds=${OV_FUZZ_SECONDS:-10}
seed=${OV_FUZZ_SEED:-1}
jobs=${OV_JOBS:-$(nproc)}
ov_forget_moved_build "$build"

step=${OV_FUZZ_STEP:-both}
if [[ "$step" != run ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only -DNDEBUG" \
    -DOV_FUZZ=ON -DOV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" --target fuzz_targets -j"$jobs"
fi
[[ "$step" != build ]] || exit 0

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

if [[ -n "${OV_FUZZ_TOTAL_SECONDS:-}" ]]; then
  seconds=$((OV_FUZZ_TOTAL_SECONDS / ${#targets[@]}))
  ((seconds > 0)) || seconds=1
fi

mkdir -p "$build/artifacts"
limit="$runs inputs"
((runs >= 0)) || limit="no input limit"

# One target over its corpus and on for new inputs into a scratch folder.
fuzz_target() {
  local name=$1 scratch home status=0
  scratch=$(mktemp -d)
  # A target writes settings and caches as the code it drives does (one
  # made a settings folder in ~/.config at every run): HOME, the XDG folders
  # and temporary files go to a folder of its own, as the replays' do in
  # tests/support/OvPrivateHome.h.
  home=$(mktemp -d)
  echo "fuzz: $name ($limit, at most ${seconds}s)"
  # Leaks are not checked: Qt and its plug-ins keep caches for the life of the process.
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    XDG_STATE_HOME=$home/.local/state TMPDIR=$home \
    ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz/${name}_fuzz" -runs="$runs" -max_total_time="$seconds" -seed="$seed" \
      -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536 -detect_leaks=0 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "$scratch" "tests/fuzz/corpus/$name" 2>&1 \
    | { grep -v '^#[0-9]' || true; } || status=$?
  rm -rf "$scratch" "$home"
  return $status
}

parallel=${OV_FUZZ_PARALLEL:-1}
started=$(date +%s)
failed=()
if ((parallel <= 1)); then
  for name in "${targets[@]}"; do
    fuzz_target "$name" || failed+=("$name")
  done
else
  # Side by side, each into a log of its own; the logs print in order.
  logs=$(mktemp -d)
  running=0
  for name in "${targets[@]}"; do
    if ((running >= parallel)); then
      wait -n
      running=$((running - 1))
    fi
    ( status=0; fuzz_target "$name" >"$logs/$name" 2>&1 || status=$?; echo "$status" >"$logs/$name.status" ) &
    running=$((running + 1))
  done
  wait
  for name in "${targets[@]}"; do
    cat "$logs/$name"
    [[ "$(cat "$logs/$name.status" 2>/dev/null)" == 0 ]] || failed+=("$name")
  done
  rm -rf "$logs"
fi

if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $build/artifacts)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean in $(( $(date +%s) - started )) s"
