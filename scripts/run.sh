#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds, and opens the map window. Without a display
# it says so at once, as the window would, rather than after the set-up and the build.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether the X server DISPLAY names answers: xdpyinfo asks it where it is installed; before the
# set-up has installed it, a local display (":0") answers when its socket is there, and a remote
# one is left for the window to try.
x_server_answers() {
  [[ -n ${DISPLAY:-} ]] || return 1
  if command -v xdpyinfo >/dev/null; then
    xdpyinfo >/dev/null 2>&1
    return
  fi
  [[ $DISPLAY =~ ^(unix)?:([0-9]+) ]] || return 0
  [[ -S /tmp/.X11-unix/X${BASH_REMATCH[2]} ]]
}

# Whether the Wayland compositor WAYLAND_DISPLAY names listens: its socket is there.
compositor_answers() {
  [[ -n ${WAYLAND_DISPLAY:-} ]] || return 1
  local socket=$WAYLAND_DISPLAY
  [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
  [[ -S $socket ]]
}

# Why the window could not be shown, as the window says it; nothing when it can be.
display_problem() {
  local platform=${QT_QPA_PLATFORM:-}
  local x_problem="DISPLAY is unset"
  [[ -z ${DISPLAY:-} ]] || x_problem="DISPLAY=$DISPLAY names no X server that answers"
  local wayland_problem="WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-} names no Wayland compositor that answers"
  case $platform in
    '' | wayland*xcb*)
      if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "DISPLAY and WAYLAND_DISPLAY are unset"
      elif [[ -n ${WAYLAND_DISPLAY:-} ]]; then
        compositor_answers || x_server_answers || echo "$wayland_problem, and $x_problem"
      else
        x_server_answers || echo "$x_problem"
      fi
      ;;
    xcb*) x_server_answers || echo "$x_problem" ;;
    wayland*)
      if [[ -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "WAYLAND_DISPLAY is unset"
      else
        compositor_answers || echo "$wayland_problem"
      fi
      ;;
  esac
  # offscreen, vnc, eglfs and the like need no display server.
}

# --help and --version answer without a window.
needs_display=true
for arg in "$@"; do
  case $arg in -h | --help | --version) needs_display=false ;; esac
done
if $needs_display; then
  problem=$(display_problem)
  if [[ -n $problem ]]; then
    echo "velquon: no display found ($problem); run it on a desktop, or under a virtual X server:" \
      "xvfb-run -a scripts/run.sh" >&2
    exit 1
  fi
fi

scripts/setup.sh
scripts/build.sh default
exec build/default/window/velquon "$@"
