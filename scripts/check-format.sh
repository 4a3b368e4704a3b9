#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (the style is .clang-format).
# Prints the places that differ; scripts/format.sh fixes them.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then exit 0; fi
if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
  echo "Unformatted C++ files; run scripts/format.sh" >&2
  exit 1
fi
