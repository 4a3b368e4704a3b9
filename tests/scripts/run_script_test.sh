#!/usr/bin/env bash
# scripts/run.sh without a display says so at once, in the window's words, before it sets anything
# up or builds; with a display, or a platform that needs none, or for --help and --version, it goes
# on. The script runs in a copy of its tree whose set-up, build and window only record that they ran.
# Usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/build/default/window"
cp "$source_dir/scripts/run.sh" "$tree/scripts/"
for step in scripts/setup.sh scripts/build.sh build/default/window/velquon; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/ran"\n' "$step" "$tree" >"$tree/$step"
  chmod +x "$tree/$step"
done

# A display number no X server listens on, nor ever did here.
dead=90
while [[ -e /tmp/.X11-unix/X$dead ]]; do dead=$((dead + 1)); done

failures=0
hint="; run it on a desktop, or under a virtual X server: xvfb-run -a scripts/run.sh"
# expect NAME STATUS STDERR RAN -- ENV... -- ARGS...
expect() {
  local name=$1 status=$2 err=$3 ran=$4
  shift 4
  local env=() args=()
  [[ $1 == -- ]] && shift
  while [[ $# -gt 0 && $1 != -- ]]; do env+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  args=("$@")
  rm -f "$tree/ran"
  local got_err got_status=0 started=$SECONDS
  got_err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" \
    bash "$tree/scripts/run.sh" "${args[@]}" 2>&1 >/dev/null) || got_status=$?
  local got_ran=""
  [[ -f $tree/ran ]] && got_ran=$(cat "$tree/ran")
  if [[ $got_status != "$status" || $got_err != "$err" || $got_ran != "$ran" || $((SECONDS - started)) -gt 5 ]]; then
    echo "FAIL: $name: status $got_status (want $status), stderr \"$got_err\" (want \"$err\")," \
      "ran \"$got_ran\" (want \"$ran\"), $((SECONDS - started)) s" >&2
    failures=$((failures + 1))
  fi
}

steps=$'scripts/setup.sh \nscripts/build.sh default\nbuild/default/window/velquon'
expect "no display" 1 "velquon: no display found (DISPLAY and WAYLAND_DISPLAY are unset)$hint" "" -- --
expect "a dead X server" 1 "velquon: no display found (DISPLAY=:$dead names no X server that answers)$hint" "" \
  -- DISPLAY=:$dead --
expect "a dead compositor" 1 \
  "velquon: no display found (WAYLAND_DISPLAY=gone-$$ names no Wayland compositor that answers, and DISPLAY is unset)$hint" \
  "" -- WAYLAND_DISPLAY=gone-$$ XDG_RUNTIME_DIR="$tree" --
expect "X asked for, none there" 1 "velquon: no display found (DISPLAY is unset)$hint" "" -- QT_QPA_PLATFORM=xcb --
expect "offscreen needs none" 0 "" "$steps --lang en" -- QT_QPA_PLATFORM=offscreen -- --lang en
expect "--version needs none" 0 "" "$steps --version" -- -- --version
expect "--help needs none" 0 "" "$steps --help" -- -- --help

((failures == 0)) && echo "scripts/run.sh: every case as expected"
exit $((failures ? 1 : 0))
