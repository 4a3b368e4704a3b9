#!/usr/bin/env bash
# Sets everything up, builds the release build and runs the benchmarks on one core: the engine's
# (velquon-bench, medians of 5), then the window's start-up against a minimal window under Xvfb,
# then the import of a generated GTFS feed with 40 MB of stop_times (made once, in the build tree).
# Arguments go to velquon-bench (--benchmark_filter=BM_WorstQuery, say).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
taskset -c 0 build/default/bench/velquon-bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
python3 bench/window/startup.py build/default --runs 21
feed=build/default/bench/gtfs/large-feed
if [ ! -f "$feed/stop_times.txt" ]; then python3 bench/gtfs/make_large_feed.py "$feed"; fi
taskset -c 0 build/default/bench/gtfs/velquon-gtfs-import-bench "$feed" 5
