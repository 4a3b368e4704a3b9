#!/usr/bin/env python3
"""The acceptance check of a real GTFS feed: imported, answered for every pair, plausible.

Run by name, not by ctest: the feed is a transit agency's, downloaded by whoever runs it, and not
kept in the repository. It reads the feed as velquon-route does, and checks
  - that the import succeeds and how long it takes and how much memory it needs (printed);
  - that the number of stations lies in the range given (--stations 400:600);
  - that --table answers every ordered pair of stations under every criterion, each with a path,
    metres and minutes above 0, at most five changes of line, and, under the distance criterion,
    a speed between 100 and 2000 metres a minute (6 to 120 km/h with the stops: a hop much
    slower or faster than any train says that the feed's times or places were misread);
  - that each --ask FROM TO LINES is answered by riding those lines in that order ("A,B"), with
    the stations named as a rider types them.

  scripts/check-real-feed.py FEED --stations 400:600 [--route-types 1] \\
      [--ask "times sq" "tsq" 1] [--program build/default/cli/velquon-route]

Exits 0 when every check holds, 1 when one fails (each failure on its own line), 2 on wrong use.
"""

import argparse
import json
import resource
import subprocess
import sys
import time

sys.stdout.reconfigure(line_buffering=True)

CRITERIA = 4
MOST_CHANGES = 5
SLOWEST, FASTEST = 100, 2000  # metres a minute


def run(command):
    """The program's standard output, and the seconds it took; its standard error goes through."""
    started = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.PIPE, check=False)
    seconds = time.monotonic() - started
    if done.returncode != 0:
        sys.exit(f"check-real-feed: {' '.join(command)} exited with {done.returncode}")
    return done.stdout.decode("utf-8"), seconds


def peak_megabytes():
    """The largest resident size of the programs run so far."""
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("feed")
    parser.add_argument("--stations", required=True, help="MIN:MAX, the stations the feed should give")
    parser.add_argument("--route-types", help="the route_type values to read, as velquon-route takes them")
    parser.add_argument("--ask", nargs=3, action="append", default=[], metavar=("FROM", "TO", "LINES"))
    parser.add_argument("--program", default="build/default/cli/velquon-route")
    options = parser.parse_args()
    try:
        least, most = (int(n) for n in options.stations.split(":"))
    except ValueError:
        parser.error("--stations takes MIN:MAX")

    base = [options.program, "--network", options.feed]
    if options.route_types:
        base += ["--route-types", options.route_types]
    failures = []

    listing, seconds = run(base + ["--stations"])
    stations = listing.splitlines()[1:]
    print(f"import: {len(stations)} stations in {seconds:.2f} s, peak {peak_megabytes():.0f} MB resident")
    if not least <= len(stations) <= most:
        failures.append(f"{len(stations)} stations, not {least} to {most}")
    lines = {line for row in stations for line in row.split("\t")[2].split(",")}
    print(f"lines: {len(lines)}")

    table, seconds = run(base + ["--table"])
    rows = [row.split("\t") for row in table.splitlines()[1:]]
    pairs = len(stations) * (len(stations) - 1)
    print(f"table: {len(rows)} rows in {seconds:.2f} s, peak {peak_megabytes():.0f} MB resident")
    if len(rows) != CRITERIA * pairs:
        failures.append(f"--table gave {len(rows)} rows, not {CRITERIA * pairs}")
    for row in rows:
        start, dest, criterion = row[0], row[1], row[2]
        metres, minutes, transfers = int(row[5]), int(row[6]), int(row[7])
        path = row[10]
        if not path or metres <= 0 or minutes <= 0 or transfers > MOST_CHANGES:
            failures.append(f"{start} {dest} {criterion}: {metres} m, {minutes} min, {transfers} changes, "
                            f"path {path!r}")
        elif criterion == "distance" and not SLOWEST <= metres / minutes <= FASTEST:
            failures.append(f"{row[11]} - {row[12]}: {metres} m in {minutes} min")

    for start, dest, expected in options.ask:
        asked = subprocess.run(base + ["--json", start, dest], stdout=subprocess.PIPE, check=False)
        if asked.returncode != 0:
            failures.append(f"{start} -> {dest} is not answered (exit status {asked.returncode})")
            continue
        answer = asked.stdout.decode("utf-8")
        ridden = []
        for stop in json.loads(answer)["route"]:
            if stop["line"] and (not ridden or ridden[-1] != stop["line"]):
                ridden.append(stop["line"])
        shown = ",".join(ridden)
        print(f"ask: {start} -> {dest}: {shown}")
        if shown != expected:
            failures.append(f"{start} -> {dest} rides {shown}, not {expected}")

    for failure in failures[:50]:
        print(f"FAIL: {failure}", file=sys.stderr)
    if len(failures) > 50:
        print(f"FAIL: and {len(failures) - 50} more", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
