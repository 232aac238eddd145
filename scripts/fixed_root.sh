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

# rcc writes each resource's modification time into the generated source, and
# a fresh clone's files are all new: one fixed time keeps those sources, and
# so their objects in the compiler cache, the same from clone to clone.
export QT_RCC_SOURCE_DATE_OVERRIDE=${QT_RCC_SOURCE_DATE_OVERRIDE:-1704067200}

# The compiler cache's counters for this run alone (other builds may share the
# cache at the same time): ccache appends every call's outcome, under the
# name of its source, to the file CCACHE_STATSLOG names.
ov_ccache_log_start() {
  export CCACHE_STATSLOG=${TMPDIR:-/tmp}/orvane-ccache-$$.log
  : >"$CCACHE_STATSLOG"
}

# Prints the hit rate and names the sources that missed (the first few).
ov_report_ccache() {
  local log=${CCACHE_STATSLOG:-}
  [[ -n "$log" && -f "$log" ]] || { echo "compiler cache: not used"; return 0; }
  awk '
    /^# / { source = $2; next }
    /^(direct|preprocessed)_cache_hit$/ { hits++ }
    /^cache_miss$/ { missed[++misses] = source }
    END {
      calls = hits + misses
      if (calls == 0) { print "compiler cache: no compiler calls"; exit }
      printf "compiler cache: %d hits in %d calls (%d %%)\n", hits, calls, 100 * hits / calls
      for (i = 1; i <= misses && i <= 20; i++) print "  missed: " missed[i]
      if (misses > 20) printf "  ... and %d more\n", misses - 20
    }' "$log"
  rm -f "$log"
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
