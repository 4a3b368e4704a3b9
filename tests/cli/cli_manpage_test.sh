#!/usr/bin/env bash
# The manual pages as built: groff formats them without a warning, and velquon-route's page names
# every option its --help lists.
# Usage: cli_manpage_test.sh VELQUON_ROUTE MAN_PAGE...
set -euo pipefail
program=$1
shift
if ! command -v groff >/dev/null; then
  echo "cli.manpages: skipped, groff is not installed"
  exit 77
fi
failures=0
for page in "$@"; do
  # -k reads the UTF-8 text as man does; -ww turns on every warning.
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  if [[ -n $warnings ]]; then
    echo "FAIL: $page: $warnings" >&2
    failures=$((failures + 1))
  fi
done
route_page=$(printf '%s\n' "$@" | grep '/velquon-route\.1$')
text=$(groff -k -man -Tutf8 "$route_page" 2>/dev/null | sed 's/.\x08//g')
for option in $("$program" --help | grep -oE '^ +(-h,)?--[a-z]+' | sed 's/.*--/--/'); do
  grep -qF -- "$option" <<<"$text" || { echo "FAIL: $route_page does not document $option" >&2; failures=$((failures + 1)); }
done
((failures == 0)) && echo "manual pages: formatted cleanly, every option of --help documented"
exit $((failures ? 1 : 0))
