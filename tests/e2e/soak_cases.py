"""The window's memory over a long run of a rider's steps, on a feed shaped like a large city's
metro (bench/window/make_metro_feed.py: about 500 stations, 84 lines, complexes where 14 line
entries meet, names shared by several stations, walks).

memory_soak: one launch takes seeded random steps of the rider's kinds (hovers over many
different stations, clicks that draw routes, the criterion changed, zoom by wheel and keys at many
steps with drags and hovers while zoomed, the search with many different texts, the itinerary,
Escape) while the resident memory is sampled every 5 s. What grows with the distinct things
asked must reach its bound early: after the warm-up (the first third, at most 5 minutes) the
resident memory may grow by at most 2.5 MiB (the station names rendered as they first show, one
picture a station, about 2 MiB on this feed, may still come then). Run by name; SOAK_MINUTES (15), SOAK_SEED (1),
SOAK_RSS_CSV=FILE (the samples), SOAK_HEAPTRACK=FILE (the program run under heaptrack) and
SOAK_STEPS=hover,zoom,... (only those kinds) change the run. memory_soak_short is one minute of it.

memory_complexes, the suite's case: routes toward the complexes, after routes between ordinary
stations, under every criterion. It shows in 40 s what made the soak creep: each query toward a
complex kept one buffer the size of the network's summaries per entry of the largest complex
asked, under the most criteria asked.
"""

import os
import random
import subprocess
import sys
import threading
import time

from cases import expect
from velquon_app import CLIENT_HEIGHT, CLIENT_WIDTH, OPTION_BUTTONS, CheckFailed, stations

MAP_AREA = (160, 130, CLIENT_WIDTH - 60, CLIENT_HEIGHT - 20)  # clear of the controls and legend
SEARCH_WORDS = ["St", "Av", "Sq", "Broadway", "Canal", "Times", "Grand", "W 4", "Jackson", "1",
                "14", "2", "Pkwy", "Plaza", "Blvd", "Rd", "Hoyt", "Union", "Wall", "Court", "x", "Q",
                "-"]


def _descendants(pid):
    """pid and every process below it."""
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        try:
            with open("/proc/%d/task/%d/children" % (p, p)) as f:
                todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def resident_kib(pid, name):
    """The program's resident memory in KiB: the whole (VmRSS) and its anonymous, file-backed and
    shared parts, of the process named `name` at or below `pid` (under heaptrack the program is a
    child of its shell script). None when there is no such process."""
    for p in _descendants(pid):
        try:
            with open("/proc/%d/comm" % p) as f:
                if f.read().strip() != name[:15]:
                    continue
            with open("/proc/%d/status" % p) as f:
                fields = dict(line.split(":", 1) for line in f
                              if line.startswith(("VmRSS", "Rss")))
            return tuple(int(fields[k].split()[0])
                         for k in ("VmRSS", "RssAnon", "RssFile", "RssShmem"))
        except (OSError, KeyError):
            continue
    return None


class Sampler(threading.Thread):
    def __init__(self, pid, name, every):
        super().__init__(daemon=True)
        self.pid, self.name, self.every = pid, name, every
        self.samples = []  # (seconds since start, VmRSS, RssAnon, RssFile, RssShmem), KiB
        self.started = time.monotonic()
        self.done = threading.Event()

    def run(self):
        while not self.done.is_set():
            kib = resident_kib(self.pid, self.name)
            if kib:
                self.samples.append((time.monotonic() - self.started,) + kib)
            self.done.wait(self.every)

    def at(self, seconds):
        """The sample nearest to `seconds` after the start."""
        return min(self.samples, key=lambda s: abs(s[0] - seconds))


def metro_feed(ctx):
    out = os.path.join(ctx.workdir, "metro-feed")
    script = os.path.join(ctx.source_dir, "bench", "window", "make_metro_feed.py")
    subprocess.run([sys.executable, script, out], check=True, capture_output=True, timeout=60)
    return out


def rider_steps(app, rng, points, names, until):
    """Random steps of a rider until the monotonic time `until`; returns how many of each."""
    s = app.session
    tally = {}
    zoomed = False

    def anywhere():
        return (rng.randrange(MAP_AREA[0], MAP_AREA[2]), rng.randrange(MAP_AREA[1], MAP_AREA[3]))

    def hover_point():
        # At zoom 1 the stations' own points; zoomed in, anywhere on the dense map.
        return anywhere() if zoomed else points[rng.randrange(len(points))]

    kinds = ["hover"] * 6 + ["route", "route", "search", "search", "itinerary", "escape", "zoom",
                             "zoom", "drag", "keys", "fit", "criterion"]
    only = os.environ.get("SOAK_STEPS")
    if only:
        kinds = [k for k in kinds if k in only.split(",")]
    while time.monotonic() < until:
        step = rng.choice(kinds)
        tally[step] = tally.get(step, 0) + 1
        if step == "hover":
            for _ in range(rng.randrange(3, 9)):
                app.point_at(*hover_point(), settle=0.15)
        elif step == "route":
            app.click_at(*hover_point())
            app.click_at(*hover_point(), settle=0.3)
            time.sleep(rng.choice([0.2, 1.0, 2.5]))
            if rng.random() < 0.5:
                s.key("Escape")  # the rest of the route at once
        elif step == "search":
            s.key("ctrl+f")
            if rng.random() < 0.7:
                text = rng.choice(names)[: rng.randrange(1, 12)]
            else:
                text = rng.choice(SEARCH_WORDS)
            s.run(["xdotool", "type", "--delay", "15", text], check=False)
            time.sleep(0.2)
            if rng.random() < 0.3:
                s.key("Down")
                s.key("Return")
            else:
                s.key("Escape")
        elif step == "itinerary":
            s.key("ctrl+i")
            time.sleep(0.3)
            s.key("ctrl+i")
        elif step == "escape":
            s.key("Escape")
        elif step == "zoom":
            app.point_at(*anywhere(), settle=0.05)
            notches = rng.randrange(1, 7)
            button = "4" if rng.random() < 0.75 else "5"
            s.run(["xdotool", "click", "--repeat", str(notches), "--delay", "30", button],
                  check=False)
            zoomed = zoomed or button == "4"
            for _ in range(3):
                app.point_at(*anywhere(), settle=0.15)
        elif step == "drag" and zoomed:
            x, y = anywhere()
            app.point_at(x, y, settle=0.05)
            s.run(["xdotool", "mousedown", "1"], check=False)
            dx, dy = rng.randrange(-200, 201), rng.randrange(-150, 151)
            for k in range(1, 9):
                s.move_pointer(app.origin[0] + x + dx * k // 8, app.origin[1] + y + dy * k // 8)
            s.run(["xdotool", "mouseup", "1"], check=False)
            time.sleep(0.1)
        elif step == "keys":
            for _ in range(rng.randrange(1, 4)):
                s.key(rng.choice(["plus", "plus", "minus"]))
                time.sleep(0.1)
            zoomed = True
        elif step == "criterion":
            # Another criterion asked: the route shown, if any, is found again under it.
            app.choose(rng.choice(sorted(OPTION_BUTTONS)))
            time.sleep(0.3)
        elif step == "fit":
            s.key("0")
            zoomed = False
            time.sleep(0.1)
        if app.proc.poll() is not None:
            raise CheckFailed("the program ended (status %s) after %s steps: %s"
                              % (app.proc.returncode, sum(tally.values()), app.output()))
    return tally


def soak(ctx, minutes, seed, warm_up_minutes, margin_mib):
    feed = metro_feed(ctx)
    found = stations(ctx.route_cli, ["--network", feed])
    names = sorted(found)
    points = [p for p in found.values()
              if MAP_AREA[0] <= p[0] < MAP_AREA[2] and MAP_AREA[1] <= p[1] < MAP_AREA[3]]
    heaptrack = os.environ.get("SOAK_HEAPTRACK")
    app = ctx.app(args=["--network", feed])
    name = os.path.basename(app.binary)
    if heaptrack:
        app.args = ["-o", heaptrack, app.binary] + app.args
        app.binary = "heaptrack"
    try:
        app.start()
        sampler = Sampler(app.proc.pid, name, 5)
        sampler.start()
        rng = random.Random(seed)
        tally = rider_steps(app, rng, points, names, time.monotonic() + 60 * minutes)
        sampler.done.set()
        sampler.join()
        # A close request, so that a program under heaptrack ends as a rider ends it.
        app.session.key("Escape")
        app.session.run(["wmctrl", "-i", "-c", str(app.wid)], check=False)
        try:
            app.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            pass
    finally:
        app.close()
    csv = os.environ.get("SOAK_RSS_CSV")
    if csv:
        with open(csv, "w") as f:
            f.write("seconds,rss_kib,anon_kib,file_kib,shmem_kib\n")
            f.writelines("%.1f,%d,%d,%d,%d\n" % s for s in sampler.samples)
    print("steps: %s" % ", ".join("%s %d" % kv for kv in sorted(tally.items())))
    marks = sorted({m for m in (1, warm_up_minutes, 5, 10, 15, 20, 25, minutes) if m <= minutes})
    print("resident MiB (anonymous, file, shared): " + ", ".join(
        "minute %g %.1f (%.1f, %.1f, %.1f)"
        % ((m,) + tuple(k / 1024 for k in sampler.at(60 * m)[1:])) for m in marks))
    warm = sampler.at(60 * warm_up_minutes)[1]
    late = max(s[1] for s in sampler.samples if s[0] >= 60 * warm_up_minutes)
    expect(late - warm <= margin_mib * 1024,
           "the resident memory grew from %.1f MiB at minute %g to %.1f MiB later in the run "
           "(more than %g MiB)" % (warm / 1024, warm_up_minutes, late / 1024, margin_mib))


def case_memory_soak(ctx):
    minutes = float(os.environ.get("SOAK_MINUTES", "15"))
    soak(ctx, minutes, int(os.environ.get("SOAK_SEED", "1")), min(5.0, minutes / 3), 2.5)


def line_counts(ctx, feed):
    """Station name -> the number of routes the station list gives it."""
    out = subprocess.run([ctx.route_cli, "--network", feed, "--stations"], capture_output=True,
                         check=True, text=True, timeout=30).stdout
    return {f[0]: len(f[2].split(",")) for f in (line.split("\t") for line in out.splitlines()[1:])}


def case_memory_complexes(ctx):
    """The suite's short case of the soak's trend: routes between ordinary stations under every
    criterion, then routes toward the feed's five complexes (7 routes, 14 line entries each) under
    every criterion. A query toward a complex solves toward each of its entries; what the program
    keeps of that afterwards may add at most 2 MiB to what the ordinary routes took."""
    feed = metro_feed(ctx)
    found = stations(ctx.route_cli, ["--network", feed])
    counts = line_counts(ctx, feed)
    inside = {n: p for n, p in found.items()
              if MAP_AREA[0] <= p[0] < MAP_AREA[2] and MAP_AREA[1] <= p[1] < MAP_AREA[3]}
    complexes = sorted((n for n in inside if counts.get(n, 0) >= 5), key=lambda n: -counts[n])
    ordinary = sorted(n for n in inside if counts.get(n) == 1)
    expect(len(complexes) >= 5, "the feed's complexes are not on the map: %s" % complexes)
    app = ctx.app(args=["--network", feed])
    name = os.path.basename(app.binary)
    try:
        app.start()
        s = app.session

        def route(a, b):
            app.click_at(*inside[a])
            app.click_at(*inside[b], settle=0.3)
            s.key("Escape")  # the rest of the route at once
            time.sleep(0.2)
            s.key("Escape")

        def settled():
            """The least of three samples once the last drawing is over."""
            samples = []
            for _ in range(3):
                time.sleep(0.5)
                samples.append(resident_kib(app.proc.pid, name)[0])
            return min(samples)

        for criterion in sorted(OPTION_BUTTONS):
            app.choose(criterion)
            for k in range(3):
                route(ordinary[k * 7 % len(ordinary)], ordinary[(k * 7 + 40) % len(ordinary)])
        before = settled()
        for criterion in sorted(OPTION_BUTTONS):
            app.choose(criterion)
            for hub in complexes[:5]:
                route(ordinary[len(hub) % len(ordinary)], hub)
        after = settled()
        expect(app.proc.poll() is None, "the program ended (status %s)" % app.proc.returncode)
    finally:
        app.close()
    print("resident MiB after ordinary routes %.1f, after routes toward the complexes %.1f"
          % (before / 1024, after / 1024))
    expect(after - before <= 2 * 1024,
           "routes toward the complexes took the resident memory from %.1f MiB to %.1f MiB"
           % (before / 1024, after / 1024))


def case_memory_soak_short(ctx):
    soak(ctx, 1.0, 1, 0.4, 1.0)


SOAK_CASES = {
    "memory_soak": case_memory_soak,
    "memory_soak_short": case_memory_soak_short,
    "memory_complexes": case_memory_complexes,
}
