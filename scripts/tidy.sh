#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's .cpp files, in parallel, with the
# compile commands of a configured and built tree.
#
#   scripts/tidy.sh [-p BUILD_DIR] [-j JOBS] [FILE_OR_FOLDER...]
#
# BUILD_DIR defaults to build/default, JOBS to 2. Without arguments every .cpp file of the work tree
# (tracked, or new and not ignored) is checked; a folder stands for the .cpp files under it. Files
# the build does not compile (a part left out of it) are skipped with a note. Exits 1 when any
# check reports, 2 on wrong use.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/default
jobs=2
while getopts 'p:j:' option; do
  case $option in
    p) build_dir=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-p BUILD_DIR] [-j JOBS] [FILE_OR_FOLDER...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

clang_tidy=${CLANG_TIDY:-clang-tidy-14}
if ! command -v "$clang_tidy" >/dev/null; then
  echo "tidy: $clang_tidy not found (scripts/setup.sh installs clang-tidy)" >&2
  exit 2
fi
db=$build_dir/compile_commands.json
if [[ ! -f $db ]]; then
  echo "tidy: no $db: configure and build that tree first (scripts/build.sh)" >&2
  exit 2
fi

if (($#)); then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "$@" | grep '\.cpp$' || true)
else
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp')
fi
if ((${#files[@]} == 0)); then
  echo "tidy: no .cpp files in: ${*:-the work tree}" >&2
  exit 2
fi

# Only files the build compiles have flags. Paths in the compile commands are absolute.
declare -A known=()
while IFS= read -r f; do known[$f]=1; done < <(
  python3 -c 'import json,sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' "$db")
checked=()
for f in "${files[@]}"; do
  if [[ -n ${known[$(realpath -m "$f")]:-} ]]; then checked+=("$f"); else echo "tidy: skipping $f (not in $db)" >&2; fi
done
if ((${#checked[@]} == 0)); then exit 0; fi

# One clang-tidy per file; each file's report is printed whole, so parallel reports do not interleave.
export clang_tidy build_dir
status=0
printf '%s\0' "${checked[@]}" |
  xargs -0 -n 1 -P "$jobs" bash -c '
    out=$("$clang_tidy" -p "$build_dir" --quiet "$1" 2>&1) && status=0 || status=$?
    out=$(grep -v "^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$" <<<"$out" || true)
    if [[ -n $out ]]; then printf "%s\n" "$out"; fi
    exit $((status ? 1 : 0))' tidy || status=1
if ((status)); then
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: ${#checked[@]} files clean"
