#!/usr/bin/env python3
"""Start-up time, memory and CPU of the map window against a minimal Qt window, under Xvfb.

  bench/window/startup.py BUILD_DIR [--runs N]

BUILD_DIR is a build with the window and the benchmarks (build/default). For each program, N
times: the time from starting the process to its first frame (the window mapped and its client
area painted: the map's pixels for velquon, white for the minimal window) and the resident
memory at that moment; medians and the ratios velquon / minimal. Then, for velquon: CPU while
the route 魁奇路 -> 金洲 is drawn, as a share of one core, and CPU over 3 s of idling with nothing
flashing, after start-up and after a query that changes no line. Measured from outside; the
programs are not changed for it.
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

from velquon_app import Velquon, stations  # noqa: E402
from xsession import XSession  # noqa: E402
from pictures import Image  # noqa: E402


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
    results = {"velquon": [], "minimal": []}
    session = XSession(1280, 1024, workdir)
    try:
        for _ in range(runs):  # interleaved, so both see the same machine
            results["velquon"].append(first_frame(session, [velquon], "Velquon",
                                                  map_probes))
            results["minimal"].append(first_frame(session, [minimal], "Minimal",
                                                  white_probes))
    finally:
        session.close()
    return {name: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
            for name, r in results.items()}


def measure_cpu(build_dir, workdir):
    app = Velquon(os.path.join(build_dir, "window", "velquon"), SOURCE_DIR, workdir)
    where = stations(SOURCE_DIR)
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
    startup = measure_startup(os.path.abspath(args.build_dir), args.runs, workdir)
    (vt, vm), (mt, mm) = startup["velquon"], startup["minimal"]
    print("first frame (median of %d):  velquon %.0f ms, minimal window %.0f ms, ratio %.2f "
          "(target <= 1.5)" % (args.runs, vt * 1e3, mt * 1e3, vt / mt))
    print("resident memory then:        velquon %.1f MiB, minimal window %.1f MiB, ratio %.2f "
          "(target <= 1.5)" % (vm / 1024, mm / 1024, vm / mm))
    for name, (cpu, wall) in measure_cpu(os.path.abspath(args.build_dir), workdir).items():
        print("CPU %-28s %.3f s in %.2f s = %.2f %% of one core" % (name + ":", cpu, wall,
                                                                   100 * cpu / wall))
    print("targets: drawing < 5 %; idle 0")
    subprocess.run(["rm", "-rf", workdir])


if __name__ == "__main__":
    main()
