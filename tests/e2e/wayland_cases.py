"""The program on a Wayland desktop: weston's headless backend with its desktop shell (a panel at
the top of the output), photographed through weston-screenshooter; and a Wayland socket that names
no compositor, with and without an X server to fall back on.

There the toolkit draws the title bar itself inside the window (client-side decoration) and the
compositor places the window: the window must fit in the area the panel leaves, decoration and
all, wherever it is put.
"""

import glob
import math
import os
import subprocess
import tempfile
import time

from pictures import Image, colour_pixels
from velquon_app import CheckFailed
from xsession import _end_process, _live_sessions

# The toolkit's decoration on Debian 12 (qt6-wayland 6.4): left, top, right, bottom.
DECORATION = (3, 30, 3, 3)
DECORATION_GREY = (239, 239, 239)
MAP_SIZE = (988, 701)


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def whole_pixels(value):
    """Halves to the even neighbour, as the program rounds."""
    return int(round(value))


class WestonSession:
    """A headless weston with its desktop shell on a private socket; ended by its process id."""

    def __init__(self, width, height, workdir):
        self.width, self.height = width, height
        self.runtime_dir = tempfile.mkdtemp(prefix="xdg-wayland-", dir=workdir)  # 0700
        self.shots_dir = tempfile.mkdtemp(prefix="shots-", dir=workdir)
        self.socket = "velquon-e2e"
        self.env = dict(os.environ)
        for var in ("DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XAUTHORITY"):
            self.env.pop(var, None)
        self.env.update({"XDG_RUNTIME_DIR": self.runtime_dir, "WAYLAND_DISPLAY": self.socket})
        self.apps = []
        self.weston = None
        self.panel = 0  # rows of the shell's panel at the top, once it shows
        _live_sessions.append(self)
        try:
            self._start(workdir)
        except BaseException:
            self.close()
            raise

    def _start(self, workdir):
        log = open(os.path.join(workdir, "weston.log"), "wb")
        # --debug allows the screenshooter; the pixman renderer is the one it works with here.
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + self.socket,
             "--width=%d" % self.width, "--height=%d" % self.height, "--use-pixman", "--debug",
             "--idle-time=0"],
            env=self.env, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        deadline = time.monotonic() + 15
        while not os.path.exists(os.path.join(self.runtime_dir, self.socket)):
            if time.monotonic() > deadline or self.weston.poll() is not None:
                raise RuntimeError("weston did not start")
            time.sleep(0.05)
        # The shell draws its background and its panel once it runs: wait for both (a first
        # picture can be all dark).
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            shot = self.screenshot()
            if shot is not None and 0 < self.panel_height(shot) < self.height // 4:
                self.panel = self.panel_height(shot)
                return
            time.sleep(0.2)
        raise RuntimeError("weston's panel did not show")

    def close(self):
        for proc in self.apps:
            _end_process(proc)
        self.apps = []
        _end_process(self.weston)
        self.weston = None
        if self in _live_sessions:
            _live_sessions.remove(self)

    def launch(self, argv, env=None):
        log_path = os.path.join(self.shots_dir, "..", "%s-wayland-%d.log"
                                % (os.path.basename(argv[0]), len(self.apps)))
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(argv, env=dict(self.env, **(env or {})), stdout=log,
                                    stderr=subprocess.STDOUT)
        proc.log_path = log_path
        self.apps.append(proc)
        return proc

    def screenshot(self):
        """The output as an RGB image, or None when the screenshooter gave nothing in time (it
        can linger after writing its file, so it is given a few seconds and ended)."""
        for old in glob.glob(os.path.join(self.shots_dir, "*.png")):
            os.remove(old)
        proc = subprocess.Popen(["weston-screenshooter"], env=self.env, cwd=self.shots_dir,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        written = []
        while time.monotonic() < deadline:
            written = glob.glob(os.path.join(self.shots_dir, "*.png"))
            if written and proc.poll() is not None:
                break
            if written:
                time.sleep(0.2)  # let the writer finish its file
                break
            time.sleep(0.05)
        _end_process(proc, grace=1.0)
        if not written:
            return None
        try:
            return Image.load(written[0], alpha=False)
        except Exception:
            return None

    def panel_height(self, shot):
        """Rows of the shell's dark panel at the top of the output."""
        rows = 0
        while rows < shot.height and max(shot.pixel(shot.width // 2, rows)) < 90:
            rows += 1
        return rows


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def find_window(shot, panel):
    """(left, top, right, bottom) of the decorated window, inclusive, from its decoration's grey:
    the left and right borders across a row below the panel, then the title bar and the bottom
    border down the middle (the corners are rounded)."""
    y = panel + 100
    row = [x for x in range(shot.width) if near(shot.pixel(x, y), DECORATION_GREY)]
    if not row:
        return None
    left, right = row[0], row[-1]
    column = [yy for yy in range(shot.height)
              if near(shot.pixel((left + right) // 2, yy), DECORATION_GREY)]
    if not column:
        return None
    return left, column[0], right, column[-1]


def expected_client(available):
    """The client area the fit gives in this area with the toolkit's decoration: the map's scale
    is the largest up to 1 at which the decorated window fits, no allowance below it."""
    l, t, r, b = DECORATION
    scale = min(1.0, (available[0] - l - r) / MAP_SIZE[0], (available[1] - t - b) / MAP_SIZE[1])
    return (whole_pixels(MAP_SIZE[0] * scale), whole_pixels(MAP_SIZE[1] * scale)), scale


def case_wayland_fit(ctx):
    """On weston's 1280x720 and 1024x640 outputs with the panel at the top: the window, Qt's title
    bar included, fits in the area the panel leaves, its bottom edge on the output, and the map is
    scaled to that area (the bottom row of stations and names shows)."""
    for width, height in ((1280, 720), (1024, 640)):
        session = WestonSession(width, height, ctx.workdir)
        try:
            panel = session.panel
            proc = session.launch([ctx.binary])
            shot = None
            window = None
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline and window is None:
                if proc.poll() is not None:
                    raise CheckFailed("%dx%d: the program ended with status %s"
                                      % (width, height, proc.returncode))
                time.sleep(0.3)
                shot = session.screenshot()
                found = shot and find_window(shot, panel)
                # Shown once the map's white fills the middle of the client area.
                if found and shot.pixel((found[0] + found[2]) // 2, found[1] + 300) == (255, 255, 255):
                    window = found
            expect(window is not None, "%dx%d: no window appeared" % (width, height))
            time.sleep(0.5)
            shot = session.screenshot() or shot
            window = find_window(shot, panel) or window
            ctx.keep("wayland_%dx%d" % (width, height), shot)
            left, top, right, bottom = window
            outer = (right - left + 1, bottom - top + 1)
            l, t, r, b = DECORATION
            client = (outer[0] - l - r, outer[1] - t - b)
            want, scale = expected_client((width, height - panel))
            expect(top >= panel and bottom <= height - 1 and left >= 0 and right <= width - 1,
                   "%dx%d: the window spans (%d,%d)-(%d,%d), beyond the area below the %d-pixel "
                   "panel" % (width, height, left, top, right, bottom, panel))
            # The bottom border is the decoration's, not the map cut off by the output's edge.
            centre = (left + right) // 2
            expect(all(near(shot.pixel(centre, y), DECORATION_GREY) for y in range(bottom - 2, bottom + 1)),
                   "%dx%d: the window's bottom border is not on the output" % (width, height))
            expect(client == want, "%dx%d: the client area is %dx%d; the map at %.4f in the area "
                   "below the panel (%dx%d) is %dx%d" % ((width, height) + client + (scale, width,
                                                                                     height - panel) + want))
            # The lowest row of names (石壁, 低涌, 东涌, 黄阁 and the like) is drawn.
            ink = colour_pixels(shot, (0, 0, 0), (left + l, bottom - b - math.ceil(40 * scale),
                                                  client[0], math.ceil(40 * scale)), 90)
            expect(len(ink) > 200, "%dx%d: no names in the bottom row of the map (%d dark pixels)"
                   % (width, height, len(ink)))
            print("%dx%d: panel %d, window %dx%d at (%d,%d), client %dx%d (scale %.4f)"
                  % (width, height, panel, outer[0], outer[1], left, top, client[0], client[1],
                     scale))
        finally:
            session.close()


def case_wayland_dead_socket(ctx):
    """WAYLAND_DISPLAY naming no compositor: with an X server the window opens there as ever
    (jwm frames it, centred); with none, the one line and status 1 instead of the toolkit's abort."""
    from cases import check_start_up  # noqa: E402 (cases imports this module)
    app = ctx.app(env={"WAYLAND_DISPLAY": "velquon-no-compositor"})
    try:
        frame = check_start_up(ctx, app, "a dead Wayland socket beside X")
        expect(frame == (4, 4, 27, 4), "jwm framed the window with %s" % (frame,))
    finally:
        app.close()
    runtime = tempfile.mkdtemp(prefix="xdg-dead-", dir=ctx.workdir)
    env = dict(os.environ, WAYLAND_DISPLAY="velquon-no-compositor", XDG_RUNTIME_DIR=runtime)
    for var in ("DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(var, None)
    result = subprocess.run([ctx.binary], env=env, capture_output=True, timeout=30)
    said = result.stderr.decode(errors="replace")
    expect(result.returncode == 1 and said.startswith("velquon: no display found (")
           and said.count("\n") == 1 and "xvfb-run -a" in said,
           "with a dead Wayland socket and no X server: status %d, said:\n%s"
           % (result.returncode, said))


WAYLAND_CASES = {
    "wayland_fit": case_wayland_fit,
    "wayland_dead_socket": case_wayland_dead_socket,
}
