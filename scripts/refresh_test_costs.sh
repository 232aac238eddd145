#!/usr/bin/env bash
# Writes cmake/OvTestCosts.txt (the run times a fresh clone's CTest starts
# the longest entries first by) from the CTest lines of a CI log, best of a
# two-core run (taskset -c 0,1 env CI=true bash .ci/run):
#   scripts/refresh_test_costs.sh <CI log>...
# With several logs, an entry's time is its longest among them.
set -euo pipefail
cd "$(dirname "$0")/.."
(($# > 0)) || { echo "usage: $0 <CI log>..." >&2; exit 2; }
costs=cmake/OvTestCosts.txt
{
  sed -n '/^#/p' "$costs"
  awk '/Test +#[0-9]+: / && / sec$/ {
         name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
         seconds = $(NF - 1) + 0
         if (seconds > longest[name]) longest[name] = seconds
       }
       END { for (name in longest) printf "%s %.2f\n", name, longest[name] }' "$@" | sort -k2,2nr -k1,1
} >"$costs.new"
entries=$(grep -vc '^#' "$costs.new" || true)
((entries > 0)) || { rm -f "$costs.new"; echo "no CTest lines in $*" >&2; exit 1; }
mv "$costs.new" "$costs"
echo "$costs: $entries entries"
