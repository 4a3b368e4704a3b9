"""The scaled screen case: 1920 x 1080 at 150 % (QT_SCALE_FACTOR=1.5) is 1280 x 720 to the
window, too small for it at its own size; it shows the whole map scaled to fit, framed, centred
and on the screen, and the hover dot lands on the station pointed at.

Under a scale factor the toolkit gives the window a resize increment, which makes jwm turn a
fixed-size window fullscreen; the program writes its size hints again without it (window_frame),
and this case checks that the window is framed and centred all the same."""

import os
import time

from pictures import Image, bounding_box, differing_pixels
from velquon_app import CheckFailed, CLIENT_HEIGHT, CLIENT_WIDTH

SCREEN = (1920, 1080)
FACTOR = 1.5
# 720 less the 30-pixel allowance and jwm's frame (4, 27, 4, 4 device pixels, 3, 18, 3, 3 in the
# window's) leaves 669 of the window's pixels for the map's 701.
MAP_SCALE = 669 / 701


def _expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def _settled(session, wid, timeout=10.0, still=0.6):
    """The window's client geometry once framed and still: x, y, width, height."""
    deadline = time.monotonic() + timeout
    last, since = None, time.monotonic()
    while time.monotonic() < deadline:
        info = session.window_info(wid)
        here = (info["x"], info["y"], info["width"], info["height"])
        if here != last or session.frame_extents(wid) is None:
            last, since = here, time.monotonic()
        elif time.monotonic() - since >= still:
            return here
        time.sleep(0.05)
    raise CheckFailed("the window did not settle: %s" % (last,))


def case_scaled_screen(ctx):
    app = ctx.app(SCREEN, env={"QT_SCALE_FACTOR": str(FACTOR)})
    s = app.session
    try:
        app.start(wait_for_window=False)
        found = s.wait_window("^Velquon$", timeout=15, proc=app.proc)
        _expect(found, "no window titled Velquon appeared (status %s)" % app.proc.poll())
        x, y, width, height = _settled(s, found[0])
        ratio = MAP_SCALE * FACTOR  # device pixels per map pixel
        time.sleep(0.5)  # the first paint
        screen = s.screenshot()
        ctx.keep("screen", screen)
        # The whole map, scaled: the client area is the map at the scale that fits.
        _expect(abs(width - CLIENT_WIDTH * ratio) <= 1.5 and abs(height - CLIENT_HEIGHT * ratio) <= 1.5,
                "client area %dx%d; the map at %.4f is %.1fx%.1f device pixels"
                % (width, height, ratio, CLIENT_WIDTH * ratio, CLIENT_HEIGHT * ratio))
        # Framed as ever, the frame on the screen, centred across it and above the allowance.
        frame = s.frame_extents(found[0])
        _expect(frame == (4, 4, 27, 4), "jwm framed the window with %s" % (frame,))
        left, right, top, bottom = frame
        outer = (x - left, y - top, x + width + right, y + height + bottom)
        _expect(outer[0] >= 0 and outer[1] >= 0 and outer[2] <= SCREEN[0]
                and outer[3] <= SCREEN[1] - 30 * FACTOR,
                "the framed window spans %s on a %dx%d screen" % ((outer,) + SCREEN))
        _expect(abs(outer[0] - (SCREEN[0] - outer[2])) <= 3,
                "not centred across the screen: %s" % (outer,))
        _expect(abs(outer[1] - (SCREEN[1] - 30 * FACTOR - outer[3])) <= 3,
                "not centred above the allowance: %s" % (outer,))
        # Crisp and in place: the painted map is the @2x picture at this size.
        shot = screen.crop(x, y, width, height)
        ctx.keep("client", shot)
        doubled = Image.load(os.path.join(app.assets_dir, "map@2x.png"))
        probes = [(mx, my) for my in range(160, 700, 20) for mx in range(150, 985, 20)]
        near = 0
        for mx, my in probes:
            here = shot.pixel(min(width - 1, int(mx * ratio)), min(height - 1, int(my * ratio)))
            want = doubled.pixel(min(doubled.width - 1, int(mx * 2)), min(doubled.height - 1, int(my * 2)))
            near += max(abs(a - b) for a, b in zip(here, want)) <= 48
        _expect(near >= 0.9 * len(probes), "the map differs from its picture at this scale at "
                "%d of %d places" % (len(probes) - near, len(probes)))

        # The pointer at 西朗's scaled place: the dot covers the station.
        sx, sy = ctx.stations["西朗"]
        px, py = x + round(sx * ratio), y + round(sy * ratio)
        s.move_pointer(px, py)
        time.sleep(0.3)
        hovered = s.screenshot()
        ctx.keep("hover", hovered)
        half = round(14 * ratio)  # beyond the dot (18 map pixels), short of the tooltip below
        changed = differing_pixels(hovered, screen, (px - half, py - half, 2 * half, 2 * half))
        box = bounding_box(changed)
        _expect(box is not None, "nothing changed around 西朗 at (%d,%d)" % (px, py))
        centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        size = (box[2] - box[0] + 1, box[3] - box[1] + 1)
        _expect(abs(centre[0] - px) <= 2 and abs(centre[1] - py) <= 2,
                "the dot is centred at %s, the station at (%d,%d)" % (centre, px, py))
        # The dot's dark rim lies on the station's own ring; what changes is its red disc, about
        # ten map pixels across, and never more than the dot's 18.
        _expect(all(8 * ratio <= d <= 18 * ratio + 3 for d in size),
                "the dot changed %s device pixels, not the dot at %.2f" % (size, ratio))
    finally:
        app.close()
