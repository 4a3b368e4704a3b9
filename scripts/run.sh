#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds, and opens the map window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/window/velquon "$@"
