"""A private X server with a window manager, and the few things the driver does on it.

Each session starts its own Xvfb (the server picks a free display number and reports it through
-displayfd) and its own window manager (jwm unless told otherwise: openbox, or none), and ends both
by their process ids, also when a check fails or the driver is interrupted.
"""

import atexit
import ctypes
import ctypes.util
import hashlib
import os
import re
import signal
import subprocess
import tempfile
import time

from pictures import Image

_live_sessions = []


def _end_live_sessions():
    for session in list(_live_sessions):
        session.close()


def _on_signal(signum, _frame):
    _end_live_sessions()
    raise SystemExit(128 + signum)


atexit.register(_end_live_sessions)
for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_sig, _on_signal)


def _end_process(proc, grace=2.0):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout=grace)


class XDirect:
    """Straight Xlib calls for what must be fast or is not on the command line: the image of
    the pointer's current cursor, and screen pixels grabbed in a millisecond."""

    class _Image(ctypes.Structure):
        _fields_ = [
            ("x", ctypes.c_short), ("y", ctypes.c_short),
            ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
            ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
            ("cursor_serial", ctypes.c_ulong),
            ("pixels", ctypes.POINTER(ctypes.c_ulong)),
            ("atom", ctypes.c_ulong),
            ("name", ctypes.c_char_p),
        ]

    def __init__(self, display_name):
        self._x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x11.XFree.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(self._Image)
        self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self._x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x11.XGetImage.restype = ctypes.c_void_p
        self._x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_ulong, ctypes.c_int]
        self._display = self._x11.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError("cannot open display " + display_name)
        self._root = self._x11.XDefaultRootWindow(self._display)

    def grab(self, left, top, width, height):
        """RGB pixels of a screen rectangle (24-bit screens, 32 bits a pixel, little-endian)."""
        image = self._x11.XGetImage(self._display, self._root, left, top, width, height,
                                    0xFFFFFFFF, 2)  # all planes, ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed")
        # XImage: width, height, xoffset, format (ints), data (pointer), then byte_order,
        # bitmap_unit, bitmap_bit_order, bitmap_pad, depth, bytes_per_line, bits_per_pixel.
        data = ctypes.c_void_p.from_address(image + 16).value
        stride = ctypes.c_int.from_address(image + 44).value
        bpp = ctypes.c_int.from_address(image + 48).value
        raw = ctypes.string_at(data, stride * height)
        self._x11.XFree(ctypes.c_void_p(data))
        self._x11.XFree(ctypes.c_void_p(image))
        if bpp != 32:
            raise RuntimeError("unexpected %d bits a pixel" % bpp)
        if stride != width * 4:
            raw = b"".join(raw[y * stride:y * stride + width * 4] for y in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return Image(width, height, bytes(rgb))

    def fingerprint(self):
        """A digest of the cursor's pixels and hot spot: equal cursors give equal digests."""
        image = self._xfixes.XFixesGetCursorImage(self._display)
        if not image:
            return None
        c = image.contents
        count = c.width * c.height
        data = b"".join((c.pixels[i] & 0xFFFFFFFF).to_bytes(4, "little") for i in range(count))
        digest = hashlib.sha1(data + bytes([c.xhot, c.yhot, c.width, c.height])).hexdigest()
        self._x11.XFree(image)
        return digest

    class _ClientMessage(ctypes.Structure):
        _fields_ = [
            ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
            ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
            ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
            ("data", ctypes.c_long * 5),
        ]

    def send_delete_window(self, window, any_window=False):
        """WM_DELETE_WINDOW straight to the client, as a window manager's close button sends it:
        a ClientMessage of type WM_PROTOCOLS to the window itself, with no event mask; with
        `any_window`, also to a window that does not take it."""
        x11 = self._x11
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        # A close is only sent to a window that says it takes one (ICCCM): a window found by a
        # loose search may be another program's, or one of the toolkit's hidden windows that
        # does not list it (the program sends a close there on to its main window).
        if not any_window and b"WM_DELETE_WINDOW" not in self.protocols(window):
            raise RuntimeError("window 0x%x does not take WM_DELETE_WINDOW: not the program's "
                               "top-level window" % window)
        message = self._ClientMessage()
        message.type = 33  # ClientMessage
        message.window = window
        message.message_type = x11.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = x11.XInternAtom(self._display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        event = (ctypes.c_long * 24)()  # an XEvent is 24 longs, whatever its kind
        ctypes.memmove(event, ctypes.byref(message), ctypes.sizeof(message))
        if not x11.XSendEvent(self._display, window, 0, 0, event):
            raise RuntimeError("XSendEvent failed")
        x11.XFlush(self._display)

    def protocols(self, window):
        """The names in a window's WM_PROTOCOLS, empty where it has none."""
        x11 = self._x11
        x11.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                        ctypes.POINTER(ctypes.c_int)]
        x11.XGetAtomName.restype = ctypes.c_void_p
        x11.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        atoms = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_int()
        if not x11.XGetWMProtocols(self._display, window, ctypes.byref(atoms), ctypes.byref(count)):
            return []
        names = []
        for i in range(count.value):
            name = x11.XGetAtomName(self._display, atoms[i])
            names.append(ctypes.string_at(name))
            x11.XFree(ctypes.c_void_p(name))
        x11.XFree(atoms)
        return names

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None


# The window managers a session can run, each as started.
WINDOW_MANAGERS = {"jwm": ["jwm"], "openbox": ["openbox", "--sm-disable"]}


class XSession:
    def __init__(self, width, height, workdir, wm="jwm"):
        self.width = width
        self.height = height
        self.workdir = workdir
        self.wm_name = wm  # None: no window manager
        self.xvfb = None
        self.wm = None
        self.apps = []
        self.display = None
        self._x = None
        self.runtime_dir = tempfile.mkdtemp(prefix="xdg-", dir=workdir)
        _live_sessions.append(self)
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    # -- life cycle ---------------------------------------------------------------------------

    def _start(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                os.close(read_fd)
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ)
        self.env.update({"DISPLAY": self.display, "XDG_RUNTIME_DIR": self.runtime_dir})
        # Under LeakSanitizer, leaks inside system libraries are not the program's.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        self.env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                          "suppressions=" + suppressions]))
        for var in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "XAUTHORITY"):
            self.env.pop(var, None)
        if self.wm_name is not None:
            self._start_wm()
        self._x = XDirect(self.display)

    def _start_wm(self):
        self.wm = subprocess.Popen(WINDOW_MANAGERS[self.wm_name], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The window manager is ready once it owns the root window's check property.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            if "window id" in out:
                return
            time.sleep(0.05)
        raise RuntimeError("%s did not start" % self.wm_name)

    def close(self):
        for proc in self.apps:
            _end_process(proc)
        self.apps = []
        if self._x is not None:
            self._x.close()
            self._x = None
        _end_process(self.wm)
        _end_process(self.xvfb)
        self.wm = self.xvfb = None
        if self in _live_sessions:
            _live_sessions.remove(self)

    def launch(self, argv):
        """Starts a program on this display; its output goes to a file (proc.log_path)."""
        log_path = os.path.join(self.workdir, "%s-%d.log" % (os.path.basename(argv[0]),
                                                             len(self.apps)))
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(argv, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        proc.log_path = log_path
        self.apps.append(proc)
        return proc

    # -- commands -----------------------------------------------------------------------------

    def run(self, argv, check=True, timeout=10):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(argv), result.stderr.decode().strip()))
        return result.stdout.decode(errors="replace")

    def run_bytes(self, argv, timeout=10):
        return subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout,
                              check=True).stdout

    def screenshot(self, region=None):
        """The screen, or a region (left, top, width, height) of it, as an RGB image; the
        pointer's cursor is not in it."""
        return self._x.grab(*(region or (0, 0, self.width, self.height)))

    def screenshot_by_import(self):
        """The same through ImageMagick, a second opinion on the fast grab."""
        return Image.from_ppm(self.run_bytes(["import", "-silent", "-window", "root",
                                              "-depth", "8", "ppm:-"]))

    def move_pointer(self, x, y):
        self.run(["xdotool", "mousemove", str(int(x)), str(int(y))])

    def click(self):
        self.run(["xdotool", "click", "1"])

    def key(self, name, window=None):
        argv = ["xdotool", "key"]
        if window is not None:
            argv += ["--window", str(window)]
        self.run(argv + [name])

    def cursor_fingerprint(self):
        return self._x.fingerprint()

    def send_delete_window(self, wid, any_window=False):
        self._x.send_delete_window(int(wid), any_window)

    def protocols(self, wid):
        return self._x.protocols(int(wid))

    def windows_named(self, name_regex):
        """Every window whose title matches, mapped or not, in the order xdotool lists them."""
        out = self.run(["xdotool", "search", "--name", name_regex], check=False)
        return [int(w) for w in out.split()]

    def visible_windows(self, name_regex):
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", name_regex], check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name_regex, timeout=10.0, proc=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.visible_windows(name_regex)
            if found:
                return found
            if proc is not None and proc.poll() is not None:
                return []
            time.sleep(0.05)
        return []

    def window_info(self, wid):
        """Absolute client position and size, map state."""
        out = self.run(["xwininfo", "-id", str(wid)])
        def field(label):
            m = re.search(r"^\s*" + re.escape(label) + r":\s*(-?\w+)", out, re.M)
            return m.group(1) if m else None
        return {
            "x": int(field("Absolute upper-left X")), "y": int(field("Absolute upper-left Y")),
            "width": int(field("Width")), "height": int(field("Height")),
            "map_state": field("Map State"),
        }

    def frame_extents(self, wid):
        """left, right, top, bottom of the frame the window manager put around the window."""
        out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], check=False)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None

    def all_windows(self):
        """(id, width, height) of every window in the tree, mapped or not."""
        out = self.run(["xwininfo", "-root", "-tree"], check=False)
        found = []
        for m in re.finditer(r"^\s*(0x[0-9a-f]+) .*?(\d+)x(\d+)\+-?\d+\+-?\d+", out, re.M):
            found.append((int(m.group(1), 16), int(m.group(2)), int(m.group(3))))
        return found
