#!/bin/sh
# Refreshes the Linguist files from the sources in one step:
#   orvanedll/shell/translations/orvanedll_en.ts  the library's shell and every
#                                                  area without a file of its own
#   orvanedll/programs/translations/orvanedll_en.ts  the library's programs
#   orvanedll/displays/translations/orvanedll_en.ts  the library's displays
#   orvanedll/ui/translations/orvanedll_en.ts        the library's window widgets
#   host/translations/orvane_en.ts                the host program
#   common/uikit/translations/ovuilib_en.ts       the toolkit and foundation
# New texts arrive untranslated (type="unfinished"): translate every one of
# them before committing, the uikit tests fail on any text without English.
# Usage: scripts/update_translations.sh   (from anywhere; needs lupdate)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
lupdate=${LUPDATE:-lupdate}
list=$(mktemp)
trap 'rm -f "$list"' EXIT

# refresh <ts file> <source folder>...: the .cpp and .h files of the folders,
# tests left out.
refresh() {
    ts=$1
    shift
    find "$@" -path '*/tests' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort >"$list"
    "$lupdate" -locations none -no-obsolete \
        -I orvanedll -I common/uikit -I common/foundation -I platform \
        "@$list" -ts "$ts"
}

# An area with a translations folder keeps its own file; the shell's holds
# the texts of all the others (left out, they would be dropped as obsolete).
own_file() { [ -d "$1/translations" ]; }
shared_areas=orvanedll/shell
for area in orvanedll/*/; do
    area=${area%/}
    own_file "$area" || shared_areas="$shared_areas $area"
done
refresh orvanedll/shell/translations/orvanedll_en.ts $shared_areas
refresh orvanedll/programs/translations/orvanedll_en.ts orvanedll/programs
refresh orvanedll/displays/translations/orvanedll_en.ts orvanedll/displays
refresh orvanedll/ui/translations/orvanedll_en.ts orvanedll/ui
refresh host/translations/orvane_en.ts host
refresh common/uikit/translations/ovuilib_en.ts common/uikit common/foundation

if grep -l 'type="unfinished"' orvanedll/*/translations/*.ts host/translations/*.ts \
        common/uikit/translations/*.ts; then
    echo "The files above have texts without a translation: translate them." >&2
fi
