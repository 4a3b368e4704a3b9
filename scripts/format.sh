#!/usr/bin/env bash
# Formats the tracked C++ files in place (the style is .clang-format).
# With arguments, formats only those files.
set -euo pipefail
clang_format=${CLANG_FORMAT:-clang-format-14}
if (($#)); then
  exec "$clang_format" -i "$@"
fi
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then exit 0; fi
"$clang_format" -i "${files[@]}"
