# Sourced by the build scripts. Unity sources, precompiled headers and CMake's
# generated files name their sources by absolute path, so the compiler cache
# only serves a build whose tree sits where the cached one sat. CI clones into
# a new folder every time; this runs the calling script again inside a private
# mount namespace where the tree is bound onto one fixed path, the same for
# every clone of this user. Where namespaces are not allowed the build runs in
# place and only pays a colder cache.
ov_enter_fixed_root() {
  local script=$1; shift
  local fixed=${OV_FIXED_ROOT:-/tmp/orvane-root-$(id -u)}
  local here
  here=$(pwd -P)
  if [[ "$fixed" == off || -n "${OV_IN_FIXED_ROOT:-}" || "$here" == "$fixed" ]]; then
    return 0
  fi
  mkdir -p "$fixed" 2>/dev/null || return 0
  local unshare_args=(--mount --propagation private)
  [[ $(id -u) -eq 0 ]] || unshare_args=(--user --map-root-user "${unshare_args[@]}")
  if ! unshare "${unshare_args[@]}" true 2>/dev/null; then
    echo "build: no private mount namespace here; building in $here (compiler cache hits will be fewer)"
    return 0
  fi
  # The mount exists only inside the new namespace and ends with it.
  exec unshare "${unshare_args[@]}" -- bash -c '
    mount --bind "$1" "$2" && cd "$2" || exit 1
    export OV_IN_FIXED_ROOT=1
    shift 2
    exec bash "$@"' _ "$here" "$fixed" "$script" "$@"
}

# Counters from `ccache --print-stats`, for a hit rate of this run alone.
ov_ccache_counters() {
  command -v ccache >/dev/null || { echo "0 0"; return; }
  ccache --print-stats 2>/dev/null | awk '
    $1 ~ /^(direct|preprocessed)_cache_hit$/ { hit += $2 }
    $1 ~ /^cache_miss$/ { miss += $2 }
    END { print hit + 0, miss + 0 }'
}

ov_report_ccache() {
  local before=($1) after
  after=($(ov_ccache_counters))
  local hits=$((after[0] - before[0])) misses=$((after[1] - before[1]))
  local calls=$((hits + misses))
  if ((calls > 0)); then
    echo "compiler cache: $hits hits in $calls calls ($((100 * hits / calls)) %)"
  else
    echo "compiler cache: no compiler calls"
  fi
}

# A build folder configured from another path cannot be reused by CMake; its
# cache is dropped so the next configure starts it again (objects come back
# from the compiler cache).
ov_forget_moved_build() {
  local dir=$1 cache=$1/CMakeCache.txt
  [[ -f "$cache" ]] || return 0
  local home
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  if [[ -n "$home" && "$home" != "$(pwd)" ]]; then
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
}
