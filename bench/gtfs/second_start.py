#!/usr/bin/env python3
"""A start of velquon-route on a GTFS feed against the same network as a file, side by side.

  bench/gtfs/second_start.py BUILD_DIR FEED FROM TO [--runs N] [--at "YYYY-MM-DD HH:MM"]

FEED is converted once to a network file (--write-network, the cache off), then N times,
interleaved, one answer is asked three ways: on the feed with the cache off (the conversion every
time), on the feed with a cache entry in place (the second start), and on the network file. Each
run's wall time and peak resident memory; min/median/max of each and the ratios to the file's.
The cache is a folder of its own, removed afterwards. With --at the answer is the timed one, so
the feed's timetable is read too: from the feed, from the cache's converted copy, or from the
network file's converted timetable.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(argv, env):
    """Wall seconds and peak resident KiB of one run of argv. The peak is GNU time's: a child's own
    ru_maxrss would count the forked Python it was before its exec."""
    with tempfile.NamedTemporaryFile("r") as peak:
        before = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - before
        if status != 0:
            sys.exit(f"{' '.join(argv)} failed")
        return seconds, int(peak.read().split()[-1])


def spread(values, scale=1.0):
    return "min %.1f  median %.1f  max %.1f" % (
        min(values) * scale, statistics.median(values) * scale, max(values) * scale)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("feed")
    parser.add_argument("start")
    parser.add_argument("dest")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--at")
    args = parser.parse_args()
    program = os.path.join(args.build, "cli", "velquon-route")
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
        off = dict(env, VELQUON_FEED_CACHE="off")
        network = os.path.join(work, "network.toml")
        subprocess.run([program, "--network", args.feed, "--write-network", network], env=off, check=True,
                       stderr=subprocess.DEVNULL)
        query = (["--at", args.at] if args.at else []) + [args.start, args.dest]
        forms = {
            "feed, no cache": ([program, "--network", args.feed] + query, off),
            "feed, cached": ([program, "--network", args.feed] + query, env),
            "network file": ([program, "--network", network] + query, env),
        }
        run(forms["feed, cached"][0], env)  # the first start, which writes the entry
        # The entry's note of the feed's file times is kept only for files older than two seconds.
        time.sleep(2.5)
        run(forms["feed, cached"][0], env)
        times = {name: [] for name in forms}
        memory = {name: [] for name in forms}
        for _ in range(args.runs):
            for name, (argv, form_env) in forms.items():
                seconds, kib = run(argv, form_env)
                times[name].append(seconds)
                memory[name].append(kib)
        base = statistics.median(times["network file"])
        for name in forms:
            print(f"{name:15s} ms: {spread(times[name], 1000)}   MiB: {spread(memory[name], 1 / 1024)}"
                  f"   median {statistics.median(times[name]) / base:.2f}x the file")
        ratios = [c / f for c, f in zip(times["feed, cached"], times["network file"])]
        print("cached / file, run by run: min %.2f  median %.2f  max %.2f" % (min(ratios), statistics.median(ratios), max(ratios)))


if __name__ == "__main__":
    main()
