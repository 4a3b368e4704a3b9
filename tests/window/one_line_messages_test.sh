#!/usr/bin/env bash
# A file that cannot be loaded gets the same one line from both programs: velquon-route's and the
# window's message are one function's, escaped (no ESC, no line break, nothing cut at a NUL) and
# cut, whatever the file's name and content hold.
# Usage: one_line_messages_test.sh VELQUON_ROUTE VELQUON
set -euo pipefail
route=$1
window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
odd="$work/odd"$'\e'"[31m"$'\n'"name"
mkdir -p "$odd"
# A key of 1 MiB: the message quotes it.
{ printf 'format = 1\n'; head -c 1048576 /dev/zero | tr '\0' k; printf ' = 1\n'; } >"$odd/long.toml"
# A NUL inside a text, which the parser's message is about.
printf 'format = 1\nname = "a\0b"\n' >"$work/nul.toml"
# A feed whose stop name holds ESC and a line break.
mkdir -p "$work/feed"
printf 'agency_name,agency_url,agency_timezone\nM,u,Etc/UTC\n' >"$work/feed/agency.txt"
printf 'stop_id,stop_name,stop_lat,stop_lon\nA,"\e[31m\nAlpha",0,0\n' >"$work/feed/stops.txt"
failures=0
for file in "$odd/long.toml" "$work/nul.toml" "$work/feed"; do
  said=$("$route" --network "$file" --stations 2>&1 >/dev/null || true)
  shown=$(env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
    "$window" --network "$file" 2>&1 | grep -v '^QStandardPaths' || true)
  if [[ ${said#velquon-route: } != "${shown#velquon: }" || $said == "$shown" ]]; then
    echo "FAIL: $file: the programs differ:" >&2
    printf '  %q\n  %q\n' "${said:0:300}" "${shown:0:300}" >&2
    failures=$((failures + 1))
  fi
  if [[ $(printf '%s\n' "$said" | wc -l) -ne 1 || $said == *$'\e'* || ${#said} -gt 2200 ]]; then
    echo "FAIL: $file: not one safe line: $(printf '%q' "${said:0:300}")" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
