#!/usr/bin/env bash
# Fails a test run that leaves anything new in the user's home: every test
# program runs with a private HOME (OvPrivateHome.h), and this checks it.
#   ov_home_guard.sh snapshot LIST   before the tests
#   ov_home_guard.sh check LIST      after them: names every new path
# The compiler and moc caches, the source tree and the build folders (which
# may lie in the home) are the build's, not the tests', and are left out, as
# is the cache the test script keeps for the tests (OV_TEST_CACHE_DIR).
set -euo pipefail
step=$1 list=$2
home=$(cd "$HOME" && pwd -P)
skip=("$(cd "$(dirname "$0")/../.." && pwd -P)" "${OV_BUILD_DIR:-}")
command -v ccache >/dev/null && skip+=("$(ccache -k cache_dir 2>/dev/null || true)")
skip+=("${OV_MOC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-moc}")
skip+=("${OV_TEST_CACHE_DIR:-}")
prune=()
for path in "${skip[@]}"; do
  [[ -n "$path" && -d "$path" ]] || continue
  prune+=(-path "$(cd "$path" && pwd -P)" -prune -o)
done
listing() { find "$home" -xdev "${prune[@]}" -print 2>/dev/null | LC_ALL=C sort; }
case $step in
  snapshot) listing >"$list" ;;
  check)
    new=$(LC_ALL=C comm -13 "$list" <(listing))
    rm -f "$list"
    if [[ -n "$new" ]]; then
      echo "The test run left these in $home:" >&2
      echo "$new" | head -n 50 >&2
      exit 1
    fi
    echo "The test run left nothing in $home." ;;
  *) echo "usage: $0 snapshot|check LIST" >&2; exit 2 ;;
esac
