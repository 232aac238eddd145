#!/usr/bin/env bash
# Refreshes every translation catalogue from the sources in one step: builds
# the target update_translations, which runs lupdate over each catalogue's own
# source list, the one ov_add_catalogue (cmake/OvTranslations.cmake) compiles
# it from. The catalogues are translations/<catalogue>_<code>.ts beside the
# CMakeLists.txt that names them (orvanedll/, common/uikit/, host/, ...).
# New texts arrive untranslated (type="unfinished"): translate every one of
# them before committing, the uikit tests fail on any text without English.
# Usage: scripts/update_translations.sh [build folder]
#   (from anywhere; default: $OV_BUILD_DIR or build, configured by
#   scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${OV_BUILD_DIR:-build}}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  echo "update_translations: $build is not a configured build folder; run scripts/build.sh first" >&2
  exit 1
fi
bash scripts/in_root.sh cmake --build "$build" --target update_translations

unfinished=$(git ls-files -z --cached --others --exclude-standard '*/translations/*.ts' | xargs -0 grep -l 'type="unfinished"' || true)
if [[ -n "$unfinished" ]]; then
  echo "$unfinished" >&2
  echo "The files above have texts without a translation: translate them." >&2
fi
