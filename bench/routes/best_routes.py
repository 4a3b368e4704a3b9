#!/usr/bin/env python3
"""velquon-route --routes N on a large network: the time and peak memory of each run.

    bench/routes/best_routes.py BUILD_DIR [NETWORK.toml] [--pairs 20] [--count 10]

NETWORK is the generated subway of bench/routes/make_subway.py (written to a temporary folder)
unless named. The pairs are the two ends of the first lines and random pairs of stations (the
same on every run); each is asked under every criterion, and beside it the plain answer, whose
process costs the same start-up. Prints min/median/max of both and the slowest --routes runs."""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv):
    """Wall seconds and peak resident MiB of one run of argv. The peak is GNU time's: a child's own
    ru_maxrss would count the forked Python it was before its exec."""
    with tempfile.NamedTemporaryFile("r") as peak:
        before = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - before
        if status != 0:
            sys.exit(f"{' '.join(argv)} failed")
        return seconds, int(peak.read().split()[-1]) / 1024


def spread(values, unit):
    return "min %.3f  median %.3f  max %.3f %s" % (min(values), statistics.median(values), max(values), unit)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("network", nargs="?")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--count", type=int, default=10)
    args = parser.parse_args()
    program = os.path.join(args.build, "cli", "velquon-route")
    with tempfile.TemporaryDirectory() as work:
        network = args.network
        if network is None:
            network = os.path.join(work, "subway.toml")
            subprocess.run([sys.executable, os.path.join(HERE, "make_subway.py"), network], check=True,
                           stdout=subprocess.DEVNULL)
        listing = subprocess.run([program, "--network", network, "--stations"], check=True,
                                 capture_output=True, text=True).stdout.splitlines()[1:]
        keys = [row.split("\t")[1] for row in listing]
        # The two ends of a line: its first and last stops, read from the file.
        ends = []
        with open(network) as f:
            for line in f:
                if line.startswith("stops = [") and len(ends) < 5:
                    ids = [cell.split('"')[1] for cell in line.split("[")[2:] if '"' in cell]
                    if ids:  # a file written by --write-network has a stop a line: random pairs only
                        ends.append((ids[0], ids[-1]))
        ids = {}
        with open(network) as f:
            current = None
            for line in f:
                if line.startswith("id = ") and current is None:
                    current = line.split('"')[1]
                elif line.startswith("position = ") and current is not None:
                    x, y = line.split("[")[1].split("]")[0].split(",")
                    ids[current] = "(%d,%d)" % (int(x), int(y))
                    current = None
                elif line.startswith("[["):
                    current = None
        pairs = [(ids[a], ids[b]) for a, b in ends if a in ids and b in ids]
        rng = random.Random(31)
        while len(pairs) < len(ends) + args.pairs:
            a, b = rng.sample(keys, 2)
            pairs.append((a, b))
        routes, plain, memory, slowest = [], [], [], []
        for a, b in pairs:
            for by in ("distance", "time", "transfers", "stops"):
                seconds, mib = run([program, "--network", network, "--routes", str(args.count), a, b, "--by", by])
                routes.append(seconds)
                memory.append(mib)
                slowest.append((seconds, mib, a, b, by))
                plain.append(run([program, "--network", network, a, b, "--by", by])[0])
    print(f"{len(pairs)} pairs x 4 criteria on {os.path.basename(network)}, --routes {args.count}:")
    print("  --routes:     " + spread(routes, "s"))
    print("  plain answer: " + spread(plain, "s"))
    print("  --routes peak resident: " + spread(memory, "MiB"))
    for seconds, mib, a, b, by in sorted(slowest, reverse=True)[:3]:
        print(f"  slowest: {seconds:.3f} s {mib:.1f} MiB  {a} {b} --by {by}")


if __name__ == "__main__":
    main()
