"""The program under test on a private X server: start it, point, click, photograph its map.

Station positions and the routes the program should draw come from the command-line front end,
which answers from the same network and engine (a point key "(x,y)" is the station's centre in
client pixels).
"""

import json
import math
import os
import re
import subprocess
import time

from pictures import Image, colour_pixels
from xsession import XSession

CLIENT_WIDTH, CLIENT_HEIGHT = 988, 701
RESULT_RED = (192, 0, 0)
# The four option buttons: left, top, width, height in client pixels.
OPTION_BUTTONS = {
    "Milage": (15, 15, 81, 21),
    "Interchange": (15, 40, 81, 21),
    "Station": (15, 65, 91, 21),
    "Minute": (15, 90, 121, 21),
}
BUTTON_AREA = (15, 15, 121, 96)
CLI_CRITERIA = {"Milage": "distance", "Minute": "time", "Interchange": "transfers",
                "Station": "stops"}
ARROW_BY_DIRECTION = {(1, 0): "e", (-1, 0): "w", (0, 1): "s", (0, -1): "n",
                      (1, 1): "se", (-1, 1): "sw", (1, -1): "ne", (-1, -1): "nw"}
GO_FACTORS = {"e": (-27 / 32, 0), "w": (27 / 32, 0), "s": (0, -31 / 32), "n": (0, 31 / 32),
              "se": (-5 / 8, -5 / 8), "sw": (5 / 8, -5 / 8), "ne": (-5 / 8, 5 / 8),
              "nw": (5 / 8, 5 / 8)}
MARKER_TAGS = ["(390,250)", "(390,340)", "(530,340)", "(580,260)", "(580,340)1-3300",
               "(580,340)", "(580,380)", "(580,460)", "(770,380)", "(770,460)", "(500,110)",
               "(390,460)", "(300,510)"]


class CheckFailed(Exception):
    pass


def stations(route_cli, args=()):
    """Station name -> (x, y), from the station list of the command-line front end (of the
    network that `args` name, the built-in one without them).

    Each line is "name<TAB>key<TAB>lines". A first line whose key is not a point key is a header.
    """
    out = subprocess.run([route_cli, *args, "--stations"], capture_output=True, check=True, text=True,
                         encoding="utf-8", timeout=30).stdout
    found = {}
    for number, line in enumerate(out.splitlines()):
        fields = line.split("\t")
        key = re.fullmatch(r"\((\d+),(\d+)\)", fields[1]) if len(fields) == 3 else None
        if key is None:
            if number == 0:
                continue
            raise RuntimeError("%s --stations, line %d: not name, key, lines: %r"
                               % (route_cli, number + 1, line))
        found[fields[0]] = (int(key.group(1)), int(key.group(2)))
    if not found:
        raise RuntimeError("%s --stations listed no station" % route_cli)
    return found


def blank_spot(points, avoid=(), margin=40):
    """A client point at least `margin` pixels from every station, outside the boxes `avoid`."""
    best, best_distance = None, -1
    for y in range(160, CLIENT_HEIGHT - 60, 10):
        for x in range(160, CLIENT_WIDTH - 60, 10):
            if any(l <= x < l + w and t <= y < t + h for l, t, w, h in avoid):
                continue
            d = min(max(abs(x - px), abs(y - py)) for px, py in points)
            if d > best_distance:
                best, best_distance = (x, y), d
    if best_distance < margin:
        raise RuntimeError("no blank spot on the map")
    return best


class Route:
    """The route the program should draw, and the sprites that drawing it leaves on the map."""

    def __init__(self, points):
        self.points = points  # client (x, y) in travel order; a repeated point is a change of line
        self.arrows = []  # (direction, x, y) in drawing order
        self.markers = []  # (x, y) of each change of line with a point before and after
        self.go = None  # (direction of the first leg, x, y) when the first leg is drawn
        self.drawn_legs = 0
        for i in range(len(points) - 1):
            (x1, y1), (x2, y2) = points[i], points[i + 1]
            if (x1, y1) == (x2, y2):
                if i >= 1 and i + 2 <= len(points) - 1:
                    self.markers.append((x1, y1))
                continue
            d = ARROW_BY_DIRECTION[((x2 > x1) - (x2 < x1), (y2 > y1) - (y2 < y1))]
            if i == 0:
                self.go = (d, x1, y1)
            self.arrows.append((d, x1, y1))
            self.drawn_legs += 1
        self.end = points[-1] if points else None

    def boxes(self):
        """Every box (left, top, width, height) a sprite of this route may cover."""
        found = [(x - 10, y - 10, 20, 20) for _, x, y in self.arrows]
        found += [(x - 14, y - 14, 28, 28) for x, y in self.markers]
        if self.end:
            found.append((self.end[0] - 15, self.end[1] - 9, 30, 18))
        if self.go:
            d, x, y = self.go
            fx, fy = GO_FACTORS[d]
            found.append((math.floor(x - 10 + fx * 20) - 1, math.floor(y - 7 + fy * 14) - 1, 22, 16))
        return found


def route_from_cli(route_cli, start, destination, criterion):
    out = subprocess.run([route_cli, "--json", start, destination, "--by",
                          CLI_CRITERIA[criterion]], capture_output=True, check=True,
                         timeout=30).stdout
    answer = json.loads(out)
    points = []
    for stop in answer["route"]:
        x, y = stop["key"].strip("()").split(",")
        points.append((int(x), int(y)))
    return Route(points), answer


class Velquon:
    """One run of the program on its own X server."""

    def __init__(self, binary, source_dir, workdir, screen=(1280, 1024), env=None, wm="jwm", args=()):
        self.binary = binary
        self.args = list(args)  # a network file (--network) makes the map the file's
        self.source_dir = source_dir
        self.assets_dir = os.path.join(source_dir, "window", "assets")
        self.session = XSession(screen[0], screen[1], workdir, wm)
        self.session.env.update(env or {})  # for the program and every tool run on its display
        self.proc = None
        self.wid = None
        self.origin = None
        self.first_origin = None  # where the client area was first seen once mapped
        self._assets = {}

    def close(self):
        self.session.close()

    def start(self, wait_for_window=True):
        self.proc = self.session.launch([self.binary] + self.args)
        if not wait_for_window:
            return
        found = self.session.wait_window("^Velquon$", timeout=15, proc=self.proc)
        if not found:
            raise CheckFailed("no window titled \"Velquon\" appeared (exit status %s)"
                              % self.proc.poll())
        self.wid = found[0]
        self.origin = self.wait_settled()

    def wait_settled(self, timeout=5.0, still=0.6):
        """Client origin once the window manager has framed it (if one runs) and it stopped
        moving."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            info = self.session.window_info(self.wid)
            here = (info["x"], info["y"], info["width"], info["height"])
            if self.first_origin is None:
                self.first_origin = here[:2]
            framed = (self.session.wm_name is None
                      or self.session.frame_extents(self.wid) is not None)
            if here != last or not framed:
                last, since = here, time.monotonic()
            elif time.monotonic() - since >= still:
                break
            time.sleep(0.05)
        # A first paint has to have happened too: wait until the map shows.
        self.origin = (last[0], last[1])
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.map_shown(self.client_shot()):
                break
            time.sleep(0.1)
        return self.origin

    def map_shown(self, shot):
        if self.args:  # another network's map: drawn once the window shows anything but white
            return any(shot.pixel(x, y) != (255, 255, 255) for x in range(0, CLIENT_WIDTH, 7) for y in (110, 432))
        m = self.asset("map", alpha=False)
        probes = [(500, 400), (700, 500), (200, 600), (900, 300)]
        return all(shot.pixel(x, y) == m.pixel(x, y) for x, y in probes)

    def asset(self, name, alpha=True):
        key = (name, alpha)
        if key not in self._assets:
            self._assets[key] = Image.load(os.path.join(self.assets_dir, name + ".png"), alpha)
        return self._assets[key]

    def client_shot(self):
        x, y = self.origin
        return self.session.screenshot((x, y, CLIENT_WIDTH, CLIENT_HEIGHT))

    def point_at(self, x, y, settle=0.12):
        self.session.move_pointer(self.origin[0] + x, self.origin[1] + y)
        time.sleep(settle)

    def click_at(self, x, y, settle=0.12):
        self.point_at(x, y, settle)
        self.session.click()
        time.sleep(0.05)

    def choose(self, criterion):
        l, t, w, h = OPTION_BUTTONS[criterion]
        self.click_at(l + w // 2, t + h // 2)

    def result_shown(self, shot):
        return len(colour_pixels(shot, RESULT_RED, (15, 125, 120, 40), 40)) >= 10

    def wait_result(self, timeout):
        """Polls until the result label shows; returns the shot and the time it was taken."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            shot = self.client_shot()
            if self.result_shown(shot):
                return shot, time.monotonic()
            if self.proc.poll() is not None:
                raise CheckFailed("the program ended during the query (status %s)"
                                  % self.proc.returncode)
            time.sleep(0.1)
        raise CheckFailed("no result label within %.0f s" % timeout)

    def output(self, limit=3000):
        """The end of what the program wrote to stdout and stderr."""
        try:
            with open(self.proc.log_path, "rb") as log:
                return log.read()[-limit:].decode(errors="replace")
        except OSError:
            return ""

    def cpu_seconds(self):
        fields = open("/proc/%d/stat" % self.proc.pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
