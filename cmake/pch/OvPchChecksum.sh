#!/usr/bin/env bash
# Compiler launcher of the precompiled-header hosts: runs the compile it is
# given, then writes <header>.gch.sum next to a precompiled header it made.
#
# Every source that uses a precompiled header misses the compiler cache when
# the header's bytes change, and GCC does not write the same bytes twice for
# the same input. One build of the header that misses (an entry evicted, two
# builds racing on a cold cache) would then cost every object built on it.
# With pch_external_checksum ccache hashes the .sum instead of the header, so
# the .sum names what the header is made of: the compile command, the
# compiler, and the path and content of every file it read (from the
# dependency file the compile writes).
set -uo pipefail

output="" depfile="" prev=""
for arg in "$@"; do
  case "$prev" in
    -o) output=$arg ;;
    -MF) depfile=$arg ;;
  esac
  prev=$arg
done
case "$output" in
  *.gch | *.pch) ;;
  *) exec "$@" ;;
esac

sum=$output.sum
rm -f "$sum"
"$@" || exit
[[ -f "$depfile" ]] || exit 0

# Programs named by path (launcher, compiler cache, compiler) by what they
# are; the arguments as they are, so flags and macros count.
{
  printf '%s\n' "$@"
  for arg in "$@"; do
    [[ "$arg" == /* && -f "$arg" && -x "$arg" ]] && stat -L -c '%n %s %Y' "$arg"
  done
  # The dependency file: "target: dep dep \" lines.
  sed -e '1s/^[^:]*: //' -e 's/\\$//' "$depfile" | tr -s ' \t' '\n\n' | sed '/^$/d' \
    | xargs -r sha256sum
} | sha256sum | cut -d' ' -f1 >"$sum.tmp" && mv "$sum.tmp" "$sum"
