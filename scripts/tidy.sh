#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the tracked .cpp files, in parallel, with the compile
# commands of a configured and built tree: build/default by default, or the folder given with -p.
# Files given as arguments are checked instead of all. Fails when any check reports.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/default
if [[ ${1:-} == -p ]]; then
  build_dir=$2
  shift 2
fi
clang_tidy=${CLANG_TIDY:-clang-tidy-14}
db=$build_dir/compile_commands.json
if [[ ! -f $db ]]; then
  echo "No $db: configure and build that tree first (scripts/build.sh)" >&2
  exit 2
fi

if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp')
fi
# Only files the build compiles have flags; the others (a part left out of this build) are skipped.
# Paths in the compile commands are absolute.
mapfile -t compiled < <(python3 -c 'import json,sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' "$db")
declare -A known=()
for f in "${compiled[@]}"; do known[$f]=1; done
checked=()
for f in "${files[@]}"; do
  abs=$(realpath -m "$f")
  if [[ -n ${known[$abs]:-} ]]; then checked+=("$f"); else echo "tidy: skipping $f (not in $db)" >&2; fi
done
if ((${#checked[@]} == 0)); then exit 0; fi

# One clang-tidy per file; each file's report is printed whole, so parallel reports do not interleave.
export clang_tidy build_dir
printf '%s\0' "${checked[@]}" |
  xargs -0 -n 1 -P "$(nproc)" bash -c '
    out=$("$clang_tidy" -p "$build_dir" --quiet "$1" 2>&1) && status=0 || status=$?
    out=$(grep -v "^[0-9]* warnings\? generated\.$" <<<"$out" || true)
    if [[ -n $out ]]; then printf "%s\n" "$out"; fi
    exit $((status ? 1 : 0))' tidy
