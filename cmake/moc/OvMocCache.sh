# Sourced by the moc launcher cmake/OvMocCache.cmake writes into the build
# folder, which sets ov_moc (moc's path) and ov_moc_installed (a checksum of
# moc and of the installed packages' list) and passes moc's arguments.
#
# moc reads every header its input includes (some 700 for a widget), so a
# call costs a quarter of a second of CPU, and a fresh clone mocs every header
# again: half of a warm build's time. Here an output is kept per output path,
# with the arguments and the files the call read (from the dependency file
# moc writes); a call with the same arguments whose files are the same serves
# it again. Files under /usr are named by ov_moc_installed, the others by
# content. Processes are dear here (a hit runs one): builtins do the rest.
# As with the compiler cache, a header added to an include folder searched
# before the one that served the last call is not seen: remove the cache
# folder ($OV_MOC_CACHE_DIR, default ~/.cache/orvane-moc) after moving headers
# between include folders. OV_MOC_CACHE=off runs moc directly.

ov_moc_output="" ov_moc_prev=""
ov_moc_depfile=0
for ov_moc_arg in "$@"; do
  [[ "$ov_moc_prev" == -o ]] && ov_moc_output=$ov_moc_arg
  [[ "$ov_moc_arg" == --output-dep-file ]] && ov_moc_depfile=1
  ov_moc_prev=$ov_moc_arg
done
# Only a call that writes its dependency file can be kept; anything else
# (help, version, a parameter file) goes to moc as it is.
if [[ "${OV_MOC_CACHE:-}" == off || -z "$ov_moc_output" || $ov_moc_depfile -eq 0 || ! -f "${!#}" ]]; then
  exec "$ov_moc" "$@"
fi

ov_moc_slot=${OV_MOC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-moc}/${ov_moc_output//\//%}
ov_moc_call=$(printf '%s\n' "$ov_moc" "$ov_moc_installed" "$@")

# Whole file into a variable, bytes as they are (moc writes no NUL).
ov_moc_read() {
  IFS= read -r -d '' "$1" <"$2"
  [[ -n "${!1}" ]]
}

# The checksums of the files (one a line in $1) the call read, /usr aside.
ov_moc_sums() {
  local files=() file
  while IFS= read -r file; do
    [[ -z "$file" || "$file" == /usr/* ]] || files+=("$file")
  done <<<"$1"
  ((${#files[@]} == 0)) || sha256sum "${files[@]}"
}

# The slot: "<version>\n<call>" in head, the file list in files, the sums in
# sums, and <version>.cpp, <version>.d; head is replaced last, by rename.
if ov_moc_read ov_moc_head "$ov_moc_slot/head" 2>/dev/null \
    && [[ "${ov_moc_head#*$'\n'}" == "$ov_moc_call" ]]; then
  ov_moc_version=${ov_moc_head%%$'\n'*}
  if ov_moc_read ov_moc_files "$ov_moc_slot/$ov_moc_version.files" 2>/dev/null \
      && ov_moc_read ov_moc_kept "$ov_moc_slot/$ov_moc_version.sums" 2>/dev/null \
      && ov_moc_now=$(ov_moc_sums "$ov_moc_files" 2>/dev/null) \
      && [[ "$ov_moc_now"$'\n' == "$ov_moc_kept" ]] \
      && ov_moc_read ov_moc_text "$ov_moc_slot/$ov_moc_version.cpp" 2>/dev/null \
      && ov_moc_read ov_moc_deps "$ov_moc_slot/$ov_moc_version.d" 2>/dev/null; then
    printf '%s' "$ov_moc_text" >"$ov_moc_output" && printf '%s' "$ov_moc_deps" >"$ov_moc_output.d" && exit 0
  fi
fi

"$ov_moc" "$@" || exit
[[ -f "$ov_moc_output.d" ]] || exit 0
mkdir -p "$ov_moc_slot" 2>/dev/null || exit 0
ov_moc_version=$$-$RANDOM
ov_moc_read ov_moc_deps "$ov_moc_output.d" || exit 0
# "output: input \" then "  file \" lines.
ov_moc_files=${ov_moc_deps#*: }
ov_moc_files=${ov_moc_files//\\$'\n'/$'\n'}
ov_moc_files=$(printf '%s\n' $ov_moc_files)
ov_moc_kept=$(ov_moc_sums "$ov_moc_files" 2>/dev/null) || exit 0
{
  printf '%s\n' "$ov_moc_files" >"$ov_moc_slot/$ov_moc_version.files" \
    && printf '%s\n' "$ov_moc_kept" >"$ov_moc_slot/$ov_moc_version.sums" \
    && cp "$ov_moc_output" "$ov_moc_slot/$ov_moc_version.cpp" \
    && cp "$ov_moc_output.d" "$ov_moc_slot/$ov_moc_version.d" \
    && printf '%s\n%s' "$ov_moc_version" "$ov_moc_call" >"$ov_moc_slot/head.$ov_moc_version" \
    && mv "$ov_moc_slot/head.$ov_moc_version" "$ov_moc_slot/head"
} 2>/dev/null || rm -f "$ov_moc_slot/$ov_moc_version".*
# Earlier versions of this slot go (a reader that lost one runs moc).
for ov_moc_old in "$ov_moc_slot"/*.cpp; do
  ov_moc_old=${ov_moc_old##*/}
  ov_moc_old=${ov_moc_old%.cpp}
  [[ "$ov_moc_old" == "$ov_moc_version" ]] || rm -f "$ov_moc_slot/$ov_moc_old".*
done
exit 0
