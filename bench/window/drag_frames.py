#!/usr/bin/env python3
"""Drag frames of the map window on named maps, side by side, under Xvfb with jwm.

  bench/window/drag_frames.py BUILD_DIR [--runs 3] [--maps built-in,grid-city,subway]
                              [--programs A,B]

Runs velquon-bench-zoom-frames on each map in turn, the maps interleaved run after run, and prints
for each map the spread (min/median/max over the runs) of the median, the 95th percentile and the
slowest drag frame at the worst zoom step. With --programs, each map is run with each program in
turn (a build before a change and one after it, side by side). The maps:
  built-in   the built-in network
  grid-city  the generated city of 492 stations on 19 lines (tests/data/grid-city.toml)
  subway     a map shaped like a real subway: 552 stations on 84 lines, express and local services
             over the same tracks, complexes where 10-20 line entries meet, 75 walks and long
             accented names, on a map of 988 by 701 pixels as a feed's is
             (bench/routes/make_subway.py --rider-names --map 988x701, written to a temporary folder)
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from xsession import XSession  # noqa: E402

DRAG = re.compile(r"drag at zoom +([\d.]+): median +([\d.]+) ms, 95% +([\d.]+) ms, slowest +([\d.]+) ms")


def map_files(workdir):
    subway = os.path.join(workdir, "subway.toml")
    subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "bench", "routes", "make_subway.py"), subway,
                    "--rider-names", "--map", "988x701"],
                   check=True, stdout=subprocess.DEVNULL)
    return {"built-in": [], "grid-city": [os.path.join(SOURCE_DIR, "tests", "data", "grid-city.toml")],
            "subway": [subway]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--maps", default="built-in,grid-city,subway")
    parser.add_argument("--programs", help="benchmark programs, by commas (default: the build's)")
    args = parser.parse_args()
    programs = (args.programs or os.path.join(args.build, "bench", "window", "velquon-bench-zoom-frames")).split(",")
    with tempfile.TemporaryDirectory() as workdir:
        files = map_files(workdir)
        names = args.maps.split(",")
        # Per map and program, per run: the median, 95% and slowest of the worst zoom step.
        figures = {(name, program): [] for name in names for program in programs}
        session = XSession(1600, 1200, workdir)
        try:
            for _ in range(args.runs):
                for name in names:
                    for program in programs:
                        out = subprocess.run([program] + files[name], env=session.env, check=True,
                                             capture_output=True, text=True).stdout
                        steps = [tuple(float(v) for v in m.groups()[1:]) for m in DRAG.finditer(out)]
                        figures[(name, program)].append((max(s[0] for s in steps), max(s[1] for s in steps),
                                                         max(s[2] for s in steps)))
        finally:
            session.close()

    def spread(values):
        return "%.2f/%.2f/%.2f" % (min(values), statistics.median(values), max(values))

    print("drag frames, ms, the worst zoom step of each run; min/median/max over %d runs" % args.runs)
    print("%-10s %-8s %-18s %-18s %-18s" % ("map", "program", "median", "95%", "slowest"))
    for name in names:
        for k, program in enumerate(programs):
            runs = figures[(name, program)]
            print("%-10s %-8s %-18s %-18s %-18s" % (name, chr(ord("A") + k), spread([r[0] for r in runs]),
                                                    spread([r[1] for r in runs]), spread([r[2] for r in runs])))


if __name__ == "__main__":
    main()
