#!/usr/bin/env python3
"""First frame of the window on a loaded network against the built-in one's, under Xvfb.

  bench/window/loaded_first_frame.py BUILD_DIR [NETWORK.toml] [--runs N]

NETWORK is the generated city of about 500 stations (tests/data/grid-city.toml, written by
make_city.py) unless named; a GTFS feed is read through the cache as the window reads it (a
VELQUON_FEED_CACHE or XDG_CACHE_HOME in the environment is passed on), its entry written by the
first start, before the runs that are measured. For each, N times, interleaved: the time from starting the process to
its first frame (the window mapped and its client area painted as it is once settled) and the
resident memory then; medians and the ratio of the loaded network's to the built-in one's.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from startup import first_frame  # noqa: E402
from xsession import XSession  # noqa: E402

PROBE_PLACES = [(180, 110), (505, 432), (700, 500), (200, 600), (900, 300), (987, 700)]


def settled_probes(session, argv):
    """The colours at the probe places once the window has settled: what its first frame shows."""
    proc = session.launch(argv)
    wid = session.wait_window("^Velquon$", timeout=15, proc=proc)[0]
    time.sleep(2.0)
    info = session.window_info(wid)
    shot = session.screenshot((info["x"], info["y"], 988, 701))
    proc.terminate()
    proc.wait(timeout=5)
    session.apps.remove(proc)
    return [(x, y, shot.pixel(x, y)) for x, y in PROBE_PLACES]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("network", nargs="?", default=os.path.join(SOURCE_DIR, "tests", "data", "grid-city.toml"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    velquon = os.path.join(os.path.abspath(args.build_dir), "window", "velquon")
    workdir = tempfile.mkdtemp(prefix="velquon-bench-")
    session = XSession(1280, 1024, workdir)
    programs = [("built-in", [velquon]), ("loaded", [velquon, "--network", os.path.abspath(args.network)])]
    results = {name: [] for name, _ in programs}
    try:
        probes = {name: settled_probes(session, argv) for name, argv in programs}
        for _ in range(args.runs):
            for name, argv in programs:
                results[name].append(first_frame(session, argv, "Velquon", probes[name]))
    finally:
        session.close()
    print("first frame and resident memory then (medians of %d, min-max):" % args.runs)
    medians = {}
    for name, runs in results.items():
        times = [t for t, _ in runs]
        medians[name] = (statistics.median(times), statistics.median(m for _, m in runs))
        print("  %-10s %5.0f ms (%.0f-%.0f)  %6.1f MiB" % (name + ":", medians[name][0] * 1e3, min(times) * 1e3,
                                                          max(times) * 1e3, medians[name][1] / 1024))
    ratios = [loaded[0] / built[0] for loaded, built in zip(results["loaded"], results["built-in"])]
    print("  loaded / built-in run by run: min %.2f  median %.2f  max %.2f" % (
        min(ratios), statistics.median(ratios), max(ratios)))
    print("  loaded / built-in: time %.2f, memory %.2f  (target: time <= 2)" % (
        medians["loaded"][0] / medians["built-in"][0], medians["loaded"][1] / medians["built-in"][1]))


if __name__ == "__main__":
    main()
