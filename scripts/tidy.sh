#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's .cpp files with run-clang-tidy,
# clang-tidy's own parallel runner, and the compile commands of a configured and built tree.
#
#   scripts/tidy.sh [-p BUILD_DIR] [-j JOBS] [FILE_OR_FOLDER...]
#
# BUILD_DIR defaults to build/default, JOBS to the number of processors. Without arguments every
# .cpp file of the work tree (tracked, or new and not ignored) is checked; a folder stands for the
# .cpp files under it. Files the build does not compile (a part left out of it) are skipped with a
# note; generated files (moc, rcc) are not in the work tree, so never checked. Exits 1 when any
# check reports (.clang-tidy makes every warning an error), 2 on wrong use.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/default
jobs=$(nproc)
while getopts 'p:j:' option; do
  case $option in
    p) build_dir=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-p BUILD_DIR] [-j JOBS] [FILE_OR_FOLDER...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

clang_tidy=${CLANG_TIDY:-clang-tidy-14}
run_clang_tidy=${RUN_CLANG_TIDY:-run-clang-tidy-14}
for tool in "$clang_tidy" "$run_clang_tidy"; do
  if ! command -v "$tool" >/dev/null; then
    echo "tidy: $tool not found (scripts/setup.sh installs clang-tidy)" >&2
    exit 2
  fi
done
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

# run-clang-tidy picks the files of the compile commands (absolute paths) that match any of its
# regular expressions: one per file, anchored and escaped, so exactly these files are checked.
mapfile -t patterns < <(for f in "${files[@]}"; do realpath -m "$f"; done |
  sed -e 's/[].[^$*+?(){}|\\]/\\&/g' -e 's/^/^/' -e 's/$/$/')

# run-clang-tidy prints each clang-tidy command before its report, and clang its count of
# warnings (mostly in system headers, never shown): both are dropped, leaving the findings. The
# files checked are read from the commands. It always asks for colours; they are kept only for a
# terminal.
checked_list=$(mktemp)
trap 'rm -f "$checked_list"' EXIT
colour=0
if [[ -t 1 ]]; then colour=1; fi
status=0
"$run_clang_tidy" -clang-tidy-binary "$clang_tidy" -p "$build_dir" -j "$jobs" -quiet "${patterns[@]}" 2>&1 |
  awk -v tool="$clang_tidy" -v list="$checked_list" -v colour="$colour" '
    {
      plain = $0
      gsub(/\033\[[0-9;]*m/, "", plain)
      if (index(plain, tool " ") == 1 && plain ~ / -p=/) {
        print $NF > list
        next
      }
      if (plain ~ /^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/) {
        # The line can start with the colour reset of the report before it.
        if (colour && match($0, /^(\033\[[0-9;]*m)+/)) printf "%s", substr($0, 1, RLENGTH)
        next
      }
      print (colour ? $0 : plain)
    }' || status=$?

declare -A checked=()
while IFS= read -r f; do checked[$f]=1; done <"$checked_list"
for f in "${files[@]}"; do
  if [[ -z ${checked[$(realpath -m "$f")]:-} ]]; then echo "tidy: skipping $f (not in $db)" >&2; fi
done
if ((status)); then
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: ${#checked[@]} files clean"
