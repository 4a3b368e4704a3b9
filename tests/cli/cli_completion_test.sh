#!/usr/bin/env bash
# velquon-route's bash completion, sourced as bash-completion would: options, criteria, languages
# and station names complete, the names taken from the program.
# Usage: cli_completion_test.sh PROGRAM_DIR COMPLETION_FILE
set -euo pipefail
PATH=$1:$PATH
# shellcheck source=/dev/null
source "$2"
failures=0
expect() {  # words... -- expected completions, one per line
  local words=()
  while [[ $1 != -- ]]; do words+=("$1"); shift; done
  shift
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  _velquon_route
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}")
  if [[ $got != "$(printf '%s\n' "$@")" ]]; then
    echo "FAIL: completing '${words[*]}' gave: $got" >&2
    failures=$((failures + 1))
  fi
}
expect velquon-route 西 -- 西朗 西门口 西场 西村
expect velquon-route 西场 小 -- 小北
expect velquon-route --by t -- time transfers
expect velquon-route --co -- --compare
expect velquon-route --lang '' -- zh en
expect velquon-route --la -- --last --lang
expect velquon-route --lan -- --lang
expect velquon-route --arrive-by '' --
expect velquon-route --routes '' --
expect velquon-route --wr -- --write-network --write-gtfs
((failures == 0)) && echo "completion: options, criteria and station names complete"
exit $((failures ? 1 : 0))
