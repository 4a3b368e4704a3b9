#!/usr/bin/env bash
# Sets everything up, builds the release build and runs the benchmarks on one core: the engine's
# (velquon-bench, medians of 5), then the window's start-up against a minimal window under Xvfb.
# Arguments go to velquon-bench (--benchmark_filter=BM_WorstQuery, say).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
taskset -c 0 build/default/bench/velquon-bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
python3 bench/window/startup.py build/default --runs 21
