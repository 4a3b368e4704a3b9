#!/usr/bin/env python3
"""Start-up time, memory and CPU of the map window against two minimal Qt windows, under Xvfb.

  bench/window/startup.py BUILD_DIR [--runs N]

BUILD_DIR is a build with the window and the benchmarks (build/default). The yardsticks are a blank
white window of the map's size, and the same window with the four criterion buttons and their
Chinese captions in the default font (what any window showing those captions pays for its fonts).
For each program, N times, interleaved: the time from starting the process to its first frame
(the window mapped and its client area painted: the map's pixels for velquon, white for the
yardsticks) and the resident memory at that moment; medians and the ratios of velquon to each.
Then, for velquon: CPU while the route 魁奇路 -> 金洲 is drawn, as a share of one core, and CPU
over 3 s of idling with nothing flashing, after start-up and after a query that changes no line.
Measured from outside; the programs are not changed for it.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from velquon_app import Velquon  # noqa: E402
from xsession import XSession  # noqa: E402
from pictures import Image  # noqa: E402


def station_positions(build_dir):
    """Station name -> (x, y) from velquon-route --stations ("name<TAB>(x,y)<TAB>lines")."""
    out = subprocess.run([os.path.join(build_dir, "cli", "velquon-route"), "--stations"],
                         capture_output=True, check=True, text=True, encoding="utf-8").stdout
    found = {}
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and fields[1].startswith("("):
            x, y = fields[1].strip("()").split(",")
            found[fields[0]] = (int(x), int(y))
    return found


def rss_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def cpu_ns(pid):
    """CPU time of all the process's threads, in nanoseconds."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        total += int(open("/proc/%d/task/%s/schedstat" % (pid, tid)).read().split()[0])
    return total


def first_frame(session, argv, title, probes):
    """Seconds from the start of the process to its first painted frame, and RSS then (KiB)."""
    started = time.monotonic()
    proc = session.launch(argv)
    wid = None
    while wid is None:
        found = session.visible_windows("^%s$" % title)
        wid = found[0] if found else None
        if time.monotonic() - started > 20:
            raise RuntimeError("%s did not map a window" % title)
    while True:
        info = session.window_info(wid)
        if all(session.screenshot((info["x"] + x, info["y"] + y, 1, 1)).pixel(0, 0) == colour
               for x, y, colour in probes):
            elapsed = time.monotonic() - started
            rss = rss_kib(proc.pid)
            break
        if time.monotonic() - started > 20:
            raise RuntimeError("%s never painted its client area" % title)
        time.sleep(0.002)
    proc.terminate()
    proc.wait(timeout=5)
    session.apps.remove(proc)
    return elapsed, rss


def measure_startup(build_dir, runs, workdir):
    velquon = os.path.join(build_dir, "window", "velquon")
    minimal = os.path.join(build_dir, "bench", "window", "velquon-bench-minimal-window")
    map_picture = Image.load(os.path.join(SOURCE_DIR, "window", "assets", "map.png"))
    map_probes = [(x, y, map_picture.pixel(x, y)) for x, y in
                  [(500, 400), (700, 500), (200, 600), (900, 300), (987, 700)]]
    white_probes = [(x, y, (255, 255, 255)) for x, y in [(500, 400), (10, 10), (987, 700)]]
    programs = [("velquon", [velquon], "Velquon", map_probes),
                ("blank", [minimal], "Minimal", white_probes),
                ("buttons", [minimal, "--buttons"], "Buttons", white_probes)]
    results = {name: [] for name, _, _, _ in programs}
    session = XSession(1280, 1024, workdir)
    try:
        for _ in range(runs):  # interleaved, so all see the same machine
            for name, argv, title, probes in programs:
                results[name].append(first_frame(session, argv, title, probes))
    finally:
        session.close()
    return ({name: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
             for name, r in results.items()}, results)


def measure_cpu(build_dir, workdir):
    app = Velquon(os.path.join(build_dir, "window", "velquon"), SOURCE_DIR, workdir)
    where = station_positions(build_dir)
    figures = {}
    try:
        app.start()
        pid = app.proc.pid
        time.sleep(1.0)
        before = cpu_ns(pid)
        time.sleep(3.0)
        figures["idle after start-up"] = (cpu_ns(pid) - before) / 1e9, 3.0
        app.click_at(*where["魁奇路"])
        app.point_at(*where["金洲"], settle=0.3)
        before, wall = cpu_ns(pid), time.monotonic()
        app.session.click()
        _, done = app.wait_result(60)
        figures["drawing 魁奇路 -> 金洲"] = (cpu_ns(pid) - before) / 1e9, done - wall
        # A route without a change of line leaves nothing flashing once it is drawn.
        app.click_at(*where["西场"])
        app.point_at(*where["小北"], settle=0.3)
        app.session.click()
        app.wait_result(20)
        time.sleep(0.5)
        before = cpu_ns(pid)
        time.sleep(3.0)
        figures["idle after 西场 -> 小北"] = (cpu_ns(pid) - before) / 1e9, 3.0
    finally:
        app.close()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="velquon-bench-")
    startup, runs = measure_startup(os.path.abspath(args.build_dir), args.runs, workdir)
    vt, vm = startup["velquon"]
    print("first frame and resident memory then (medians of %d, min-max):" % args.runs)
    for name, label in (("velquon", "velquon"), ("blank", "blank window"),
                        ("buttons", "window with the four buttons")):
        t, m = startup[name]
        times = [run[0] for run in runs[name]]
        print("  %-30s %5.0f ms (%.0f-%.0f)  %6.1f MiB" % (label + ":", t * 1e3, min(times) * 1e3,
                                                         max(times) * 1e3, m / 1024))
    for name in ("blank", "buttons"):
        ratios = [v[0] / o[0] for v, o in zip(runs["velquon"], runs[name])]
        print("  velquon / %-19s run by run: min %.2f  median %.2f  max %.2f" % (
            name + ":", min(ratios), statistics.median(ratios), max(ratios)))
    for name, target in (("blank", None), ("buttons", 1.1)):
        t, m = startup[name]
        print("  velquon / %-19s time %.2f, memory %.2f%s" % (
            name + ":", vt / t, vm / m, "  (targets <= %.1f)" % target if target else ""))
    for name, (cpu, wall) in measure_cpu(os.path.abspath(args.build_dir), workdir).items():
        print("CPU %-28s %.3f s in %.2f s = %.2f %% of one core" % (name + ":", cpu, wall,
                                                                   100 * cpu / wall))
    print("targets: drawing < 2 %; idle 0")
    subprocess.run(["rm", "-rf", workdir])


if __name__ == "__main__":
    main()
