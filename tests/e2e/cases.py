"""The acceptance cases: each starts the program on its own X server and judges what it shows.

A case raises CheckFailed with a message naming what was wrong; the screenshots it took are kept
by the runner when it fails.
"""

import math
import os
import subprocess
import sys
import time

from pictures import (Image, bounding_box, colour_pixels, differing_pixels, outside, sprite_match)
from scaled_screen_case import case_scaled_screen
from screen_reader_case import case_accessibility
from velquon_app import (BUTTON_AREA, CLIENT_HEIGHT, CLIENT_WIDTH, MARKER_TAGS, OPTION_BUTTONS,
                         GO_FACTORS, CheckFailed, Velquon, blank_spot, route_from_cli, stations)

# The smallest screen that takes the window under jwm: the map at 0.75 (741 x 526) in jwm's frame
# (4, 27, 4, 4), and the 30-pixel allowance below.
SCREEN_TOO_SMALL = "屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 749 x 587 。"
# The result label's text runs to the right of and below (15, 125); seven lines of 12 point.
RESULT_AREA = (10, 120, 330, 190)
GOOD_MATCH = 0.8


class Context:
    def __init__(self, binary, route_cli, message_box, source_dir, workdir, keep):
        self.binary = binary
        self.message_box = message_box
        self.route_cli = route_cli
        self.source_dir = source_dir
        self.workdir = workdir
        self.keep = keep  # keep(name, image): remembers a screenshot for the failure report
        self.stations = stations(route_cli)

    def app(self, screen=(1280, 1024), env=None, wm="jwm", args=()):
        return Velquon(self.binary, self.source_dir, self.workdir, screen, env, wm, args)

    def route(self, start, destination, criterion="Milage"):
        return route_from_cli(self.route_cli, start, destination, criterion)[0]

    def blank(self, route=None):
        avoid = [RESULT_AREA, BUTTON_AREA] + (route.boxes() if route else [])
        return blank_spot(list(self.stations.values()), avoid)


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def map_changes(app, shot, allowed=()):
    """Pixels of the client area that differ from the map picture outside the allowed boxes."""
    changed = differing_pixels(shot, app.asset("map", alpha=False))
    return outside(changed, [BUTTON_AREA] + list(allowed))


def select_and_query(app, ctx, start, destination):
    """Points at and clicks the start, then the destination; returns the time just before the last
    click was sent. The drawing cannot start before it, however long the click tool takes to
    return on a loaded machine (the time after it made a full drawing look cut short)."""
    sx, sy = ctx.stations[start]
    dx, dy = ctx.stations[destination]
    app.click_at(sx, sy)
    app.point_at(dx, dy)
    sent = time.monotonic()
    app.session.click()
    return sent


def check_route_drawn(app, shot, route, name, allowed=()):
    """Every arrow, GO and END of the route where the drawing puts them, and nothing else."""
    arrows = [(app.asset("arrow_" + d), x - 10, y - 10) for d, x, y in route.arrows]
    end = (app.asset("end"), route.end[0] - 15, route.end[1] - 9)
    for i, (d, x, y) in enumerate(route.arrows):
        sprite, left, top = arrows[i]
        score = sprite_match(shot, sprite, left, top, arrows[i + 1:] + [end])
        expect(score >= GOOD_MATCH, "%s: no %s arrow centred on (%d,%d) (match %.2f)"
               % (name, d, x, y, score))
    score = sprite_match(shot, end[0], end[1], end[2])
    expect(score >= GOOD_MATCH, "%s: no END centred on the destination (%d,%d) (match %.2f)"
           % (name, route.end[0], route.end[1], score))
    if route.go:
        d, x, y = route.go
        fx, fy = GO_FACTORS[d]
        left, top = x - 10 + fx * 20, y - 7 + fy * 14
        best = max(sprite_match(shot, app.asset("go"), gl, gt, arrows + [end])
                   for gl in {math.floor(left), math.ceil(left)}
                   for gt in {math.floor(top), math.ceil(top)})
        expect(best >= GOOD_MATCH, "%s: no GO behind the start (%d,%d), expected at (%.3f,%.3f) "
               "(match %.2f)" % (name, x, y, left, top, best))
    stray = map_changes(app, shot, route.boxes() + [RESULT_AREA] + list(allowed))
    expect(not stray, "%s: the map changed outside the route's sprites, %d pixels within %s"
           % (name, len(stray), bounding_box(stray)))


def marker_candidates(x, y):
    key = "(%d,%d)" % (x, y)
    return [i for i, tag in enumerate(MARKER_TAGS) if tag.startswith(key)]


def marker_face(app, shot, x, y, route):
    """Which picture of a marker at (x, y) shows: ("istation"|"isflash", index, match) or None."""
    above = [(app.asset("arrow_" + d), ax - 10, ay - 10) for d, ax, ay in route.arrows]
    above.append((app.asset("end"), route.end[0] - 15, route.end[1] - 9))
    best = None
    for i in range(len(MARKER_TAGS)):
        for kind in ("istation", "isflash"):
            score = sprite_match(shot, app.asset("%s_%d" % (kind, i)), x - 14, y - 14, above)
            if best is None or score > best[2]:
                best = (kind, i, score)
    return best if best[2] >= GOOD_MATCH else None


# -- the cases ---------------------------------------------------------------------------------

def expected_client_origin(session, frame):
    """Where the centring puts the client area: the outer frame centred across the screen and in
    the height above the 30-pixel allowance, halves of a pixel to the even neighbour."""
    left, right, top, bottom = frame
    outer_w, outer_h = CLIENT_WIDTH + left + right, CLIENT_HEIGHT + top + bottom
    return (round((session.width - outer_w) / 2) + left,
            round((session.height - outer_h - 30) / 2) + top)


def check_landed_centred(app, what):
    """The window's client area where the centring puts it for the frame it really got, and
    there from the moment it was first seen: it was placed before it was mapped."""
    s = app.session
    info = s.window_info(app.wid)
    frame = s.frame_extents(app.wid) if s.wm_name else (0, 0, 0, 0)
    expect(frame is not None, "%s: the window manager put no frame around the window" % what)
    want = expected_client_origin(s, frame)
    here = (info["x"], info["y"])
    expect(here == want, "%s: client area at %s; centring it in its frame (extents l%d r%d t%d b%d) "
           "on %dx%d puts it at %s" % ((what, here) + tuple(frame) + (s.width, s.height, want)))
    expect(app.first_origin == here, "%s: the window was first seen at %s and moved to %s"
           % (what, app.first_origin, here))
    return frame


def check_start_up(ctx, app, what):
    """One window titled "Velquon", 988 x 701, centred for its real frame, only the buttons."""
    app.start()
    s = app.session
    ctx.keep("startup_screen", s.screenshot())
    windows = s.visible_windows("^Velquon$")
    expect(len(windows) == 1, "%s: expected one visible window titled Velquon, found %d"
           % (what, len(windows)))
    info = s.window_info(app.wid)
    expect((info["width"], info["height"]) == (CLIENT_WIDTH, CLIENT_HEIGHT),
           "%s: client area is %dx%d, not 988x701" % (what, info["width"], info["height"]))
    frame = check_landed_centred(app, what)
    shot = app.client_shot()
    ctx.keep("startup", shot)
    stray = map_changes(app, shot)
    expect(not stray, "%s: something besides the option buttons shows over the map: %d pixels "
           "within %s" % (what, len(stray), bounding_box(stray)))
    marks = {}
    for name, (l, t, w, h) in OPTION_BUTTONS.items():
        dark = [p for y in range(t, t + h) for x in range(l, l + w)
                for p in [shot.pixel(x, y)] if sum(p) < 3 * 160]
        expect(len(dark) >= 40, "%s: option button %s at (%d,%d) shows no caption (%d dark "
               "pixels)" % (what, name, l, t, len(dark)))
        marks[name] = shot.crop(l, t, 20, h).data  # the round indicator and its mark
    others = [marks[n] for n in ("Interchange", "Station", "Minute")]
    expect(others[0] == others[1] == others[2] and marks["Milage"] != others[0],
           "%s: the first option button (最短里程) is not the only selected one" % what)
    return frame


def case_startup(ctx):
    """Under jwm: one window, centred for jwm's frame from its first appearance, only the buttons."""
    app = ctx.app((1280, 1024))
    try:
        frame = check_start_up(ctx, app, "jwm")
        expect(frame == (4, 4, 27, 4), "jwm framed the window with %s" % (frame,))
    finally:
        app.close()


def case_startup_without_wm(ctx):
    """No window manager on 1000 x 740: no frame comes, so the window fits and is centred bare."""
    app = ctx.app((1000, 740), wm=None)
    try:
        check_start_up(ctx, app, "no window manager")
        expect(app.origin == (6, 4), "the client area is at %s, not (6,4)" % (app.origin,))
    finally:
        app.close()


def case_startup_openbox(ctx):
    """Under openbox, whose frame is not jwm's: centred for openbox's frame on 1024 x 768."""
    app = ctx.app((1024, 768), wm="openbox")
    try:
        frame = check_start_up(ctx, app, "openbox")
        expect(frame != (4, 4, 27, 4), "openbox framed the window like jwm, %s: nothing told "
               "apart" % (frame,))
    finally:
        app.close()


def case_launches_under_load(ctx, launches=20):
    """Twenty launches under jwm while every core is busy: each lands centred and stays there.

    Not one of the suite's tests (it loads the whole machine); run it by its name."""
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(os.cpu_count() or 2)]
    app = ctx.app((1280, 1024))
    try:
        for launch in range(launches):
            app.first_origin = None
            app.start()
            check_landed_centred(app, "launch %d of %d" % (launch + 1, launches))
            app.proc.terminate()
            app.proc.wait(timeout=10)
            app.session.apps.remove(app.proc)
            print("launch %d: client area at %s" % (launch + 1, app.origin))
    finally:
        app.close()
        for hog in hogs:
            hog.kill()
            hog.wait()


def case_small_screen(ctx):
    """640 x 480, too small even for the map at 0.75: the message box with its exact text (the
    smallest screen that works under jwm), no map window, status 1 after OK."""
    app = ctx.app((640, 480))
    try:
        app.start(wait_for_window=False)
        s = app.session

        def map_window_mapped():
            for wid, w, h in s.all_windows():
                if (w, h) == (CLIENT_WIDTH, CLIENT_HEIGHT):
                    try:
                        if s.window_info(wid)["map_state"] == "IsViewable":
                            return wid
                    except RuntimeError:
                        pass  # gone meanwhile
            return None

        box = None
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and box is None:
            mapped = map_window_mapped()
            expect(mapped is None, "a 988x701 window mapped on a 640x480 screen (0x%x)"
                   % (mapped or 0))
            found = s.visible_windows("^Velquon$")
            box = found[0] if found else None
            expect(app.proc.poll() is None or box is not None,
                   "the program ended without a message box (status %s)" % app.proc.poll())
            time.sleep(0.05)
        expect(box is not None, "no message box titled Velquon appeared")
        time.sleep(0.5)
        ctx.keep("message_box", s.screenshot())
        info = s.window_info(box)
        expect(info["width"] < CLIENT_WIDTH, "the window titled Velquon is %dx%d, not a box"
               % (info["width"], info["height"]))
        # The box must look exactly like the toolkit's box for that text, title and button.
        own = s.screenshot()
        reference = s.launch([ctx.message_box, SCREEN_TOO_SMALL])
        found = []
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and len(found) < 2:
            found = s.visible_windows("^Velquon$")
            time.sleep(0.05)
        expect(len(found) == 2, "the reference message box did not appear")
        time.sleep(0.5)
        ref_id = [w for w in found if w != box][0]
        ref_info = s.window_info(ref_id)
        expect((ref_info["width"], ref_info["height"]) == (info["width"], info["height"]),
               "the message box is %dx%d; the box for the exact text is %dx%d"
               % (info["width"], info["height"], ref_info["width"], ref_info["height"]))
        both = s.screenshot()
        ctx.keep("message_box_reference", both)
        s.key("Return")  # dismisses the reference box, which now has the focus
        reference.wait(timeout=5)
        mine = own.crop(info["x"], info["y"], info["width"], info["height"])
        theirs = both.crop(ref_info["x"], ref_info["y"], ref_info["width"], ref_info["height"])
        changed = differing_pixels(mine, theirs)
        expect(not changed, "the message box differs from the box with the exact text in %d "
               "pixels within %s (of the box)" % (len(changed), bounding_box(changed)))
        s.run(["xdotool", "windowactivate", "--sync", str(box)], check=False)
        time.sleep(0.2)
        expect(map_window_mapped() is None, "a 988x701 window mapped behind the message box")
        s.key("Return")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and app.proc.poll() is None:
            expect(map_window_mapped() is None, "a 988x701 window mapped after the message box")
            time.sleep(0.05)
        expect(app.proc.poll() is not None, "the program still runs 5 s after OK")
        expect(app.proc.returncode == 1, "after OK the program ended with status %d, not 1; its "
               "output ends:\n%s" % (app.proc.returncode, app.output()))
    finally:
        app.close()


def case_hover(ctx):
    """Dot centred on the station, tooltip below the pointer, blink rings at rest, all gone after."""
    app = ctx.app()
    try:
        app.start()
        x, y = ctx.stations["坑口"]
        px, py = x + 4, y + 3  # anywhere in the hit box; the dot goes to the station's centre
        app.point_at(px, py, settle=0.2)
        shot = app.client_shot()
        ctx.keep("hover", shot)
        dot = app.asset("light_point")
        score = sprite_match(shot, dot, x - 9, y - 9)
        expect(score >= GOOD_MATCH, "no hover dot centred on 坑口 (%d,%d) (match %.2f)"
               % (x, y, score))
        tip = differing_pixels(shot, app.asset("map", alpha=False), (px - 150, py + 15, 300, 60))
        box = bounding_box(tip)
        expect(box is not None, "no tooltip below the pointer at (%d,%d)" % (px, py))
        centre = (box[0] + box[2]) / 2
        expect(box[1] == py + 25 and abs(centre - (px + 7)) <= 3,
               "tooltip panel spans %s; with the pointer at (%d,%d) its top is %d and its "
               "centre %d" % (box, px, py, py + 25, px + 7))
        stray = map_changes(app, shot, [(x - 9, y - 9, 18, 18), (box[0], box[1],
                                                                 box[2] - box[0] + 1, 60)])
        expect(not stray, "more than the dot and the tooltip changed: %d pixels within %s"
               % (len(stray), bounding_box(stray)))
        seen = {"small": 0.0, "large": 0.0}
        t_end = time.monotonic() + 2.2
        n = 0
        while time.monotonic() < t_end:
            shot = app.client_shot()
            n += 1
            for ring, name, half in (("small", "flash_point1", 16), ("large", "flash_point2", 22)):
                score = sprite_match(shot, app.asset(name), x - half, y - half,
                                     [(dot, x - 9, y - 9)])
                if score > seen[ring]:
                    seen[ring] = score
                    ctx.keep("hover_%s_ring" % ring, shot)
            time.sleep(0.15)
        expect(seen["small"] >= GOOD_MATCH and seen["large"] >= GOOD_MATCH,
               "resting on 坑口 for 2 s did not show both blink rings centred on it (best matches "
               "small %.2f, large %.2f in %d shots)" % (seen["small"], seen["large"], n))
        bx, by = ctx.blank()
        app.point_at(bx, by, settle=0.15)
        for when in ("at once", "after a tick"):
            shot = app.client_shot()
            ctx.keep("hover_left", shot)
            stray = map_changes(app, shot)
            expect(not stray, "leaving the station left %d changed pixels within %s %s"
                   % (len(stray), bounding_box(stray), when))
            time.sleep(0.6)
    finally:
        app.close()


def case_query(ctx):
    """西场 -> 小北: busy and deaf while drawing; arrows, GO, END and the red result text after."""
    route = ctx.route("西场", "小北")
    app = ctx.app()
    try:
        app.start()
        bx, by = ctx.blank(route)
        app.point_at(bx, by)
        idle_cursor = app.session.cursor_fingerprint()
        clicked = select_and_query(app, ctx, "西场", "小北")
        time.sleep(0.05)
        busy_cursor = app.session.cursor_fingerprint()
        # While the route is drawn: point at and click another station, then the empty map.
        other = ctx.stations["西村"]
        app.click_at(*other, settle=0.04)
        during = app.client_shot()
        drawing_cursor = app.session.cursor_fingerprint()
        app.click_at(bx, by, settle=0.03)
        ctx.keep("query_during", during)
        expect(not app.result_shown(during), "the drawing was over before the checks during it")
        # The busy cursor may be animated, so its frames differ; none is the default cursor.
        expect(busy_cursor != idle_cursor and drawing_cursor != idle_cursor,
               "the cursor stayed the default one while the route was drawn")
        dot = sprite_match(during, app.asset("light_point"), other[0] - 9, other[1] - 9)
        start = ctx.stations["西场"]
        tip = outside(differing_pixels(during, app.asset("map", alpha=False),
                                       (other[0] - 60, other[1] + 20, 120, 30)),
                      route.boxes() + [(start[0] - 11, start[1] - 11, 22, 22)])
        expect(dot < 0.5 and not tip, "pointing at 西村 during the drawing showed the hover dot "
               "(match %.2f) or a tooltip (%d pixels)" % (dot, len(tip)))
        shot, done = app.wait_result(10)
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("query", shot)
        expect(done - clicked >= 0.2 * route.drawn_legs - 0.05,
               "the drawing of %d legs was over after %.2f s" % (route.drawn_legs, done - clicked))
        expect(app.session.cursor_fingerprint() == idle_cursor,
               "the cursor is not the default one after the query")
        check_route_drawn(app, shot, route, "西场 -> 小北")
        red = colour_pixels(shot, (192, 0, 0), RESULT_AREA, 40)
        box = bounding_box(red)
        expect(len(red) >= 50 and 15 <= box[0] <= 22 and 125 <= box[1] <= 132,
               "no dark red result text at (15,125): %d dark red pixels within %s"
               % (len(red), box))
        selection = sprite_match(shot, app.asset("selected"), other[0] - 11, other[1] - 11)
        expect(selection < 0.5, "a click during the drawing selected 西村 afterwards")
    finally:
        app.close()


def case_markers_flash(ctx):
    """西朗 -> 白云大道北: a ring on each change station, turning every 500 ms, nothing else."""
    route = ctx.route("西朗", "白云大道北")
    expect(route.markers, "the engine's route 西朗 -> 白云大道北 has no change of line")
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "西朗", "白云大道北")
        app.wait_result(30)
        time.sleep(0.2)
        boxes = [(x - 14, y - 14, 28, 28) for x, y in route.markers]
        pairs = []
        for attempt in range(3):
            first = app.client_shot()
            time.sleep(0.5)
            second = app.client_shot()
            pairs.append((first, second))
            changed = differing_pixels(first, second)
            stray = outside(changed, boxes)
            expect(not stray, "two shots 500 ms apart differ outside the markers: %d pixels "
                   "within %s" % (len(stray), bounding_box(stray)))
            if all(differing_pixels(first, second, b) for b in boxes):
                break
            time.sleep(0.25)
        ctx.keep("flash_a", first)
        ctx.keep("flash_b", second)
        check_route_drawn(app, first, route, "西朗 -> 白云大道北")
        for x, y in route.markers:
            faces = [marker_face(app, shot, x, y, route) for shot in (first, second)]
            expect(faces[0] and faces[1], "no interchange marker on (%d,%d): %s" % (x, y, faces))
            expect(faces[0][1] in marker_candidates(x, y),
                   "the marker on (%d,%d) is marker %d" % (x, y, faces[0][1]))
            expect(faces[0][1] == faces[1][1] and faces[0][0] != faces[1][0],
                   "the marker on (%d,%d) did not turn between two shots 500 ms apart: %s"
                   % (x, y, faces))
    finally:
        app.close()


def case_criterion(ctx):
    """西朗 -> 广州东站: on line 1 throughout by fewest transfers, a change at (580,340) by distance."""
    by_transfers = ctx.route("西朗", "广州东站", "Interchange")
    by_distance = ctx.route("西朗", "广州东站", "Milage")
    expect((580, 340) not in by_transfers.markers and (580, 340) in by_distance.markers,
           "the engine's routes do not differ at (580,340) as expected")
    app = ctx.app()
    try:
        app.start()
        app.choose("Interchange")
        select_and_query(app, ctx, "西朗", "广州东站")
        app.wait_result(30)
        time.sleep(0.6)
        shot = app.client_shot()
        ctx.keep("by_transfers", shot)
        check_route_drawn(app, shot, by_transfers, "最少换乘")
        face = marker_face(app, shot, 580, 340, by_transfers)
        expect(face is None, "最少换乘: a marker shows at (580,340): %s" % (face,))
        app.click_at(*ctx.blank(by_transfers))  # an empty map: the option then chooses only
        app.choose("Milage")
        select_and_query(app, ctx, "西朗", "广州东站")
        app.wait_result(30)
        time.sleep(0.2)
        shot = app.client_shot()
        ctx.keep("by_distance", shot)
        check_route_drawn(app, shot, by_distance, "最短里程")
        face = marker_face(app, shot, 580, 340, by_distance)
        expect(face is not None and face[1] in (4, 5),
               "最短里程: no marker at (580,340) (%s)" % (face,))
    finally:
        app.close()


def case_clearing(ctx):
    """A click on the empty map after a query gives back the map where the route was."""
    route = ctx.route("西场", "小北")
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "西场", "小北")
        app.wait_result(10)
        bx, by = ctx.blank(route)
        app.click_at(bx, by, settle=0.15)
        time.sleep(0.2)
        shot = app.client_shot()
        ctx.keep("cleared", shot)
        left = map_changes(app, shot)
        expect(not left, "after a click on the empty map %d pixels still differ from the map, "
               "within %s" % (len(left), bounding_box(left)))
    finally:
        app.close()


def case_close_while_busy(ctx):
    """A close request while drawing is refused; one afterwards ends the program with status 0."""
    route = ctx.route("西朗", "白云大道北")
    app = ctx.app()
    try:
        app.start()
        clicked = select_and_query(app, ctx, "西朗", "白云大道北")
        time.sleep(0.8)
        app.session.run(["wmctrl", "-c", "Velquon"], check=False)
        time.sleep(0.5)
        expect(app.proc.poll() is None, "the program ended on a close request during the drawing "
               "(status %s)" % app.proc.poll())
        shot, done = app.wait_result(30)
        expect(done - clicked >= 0.2 * route.drawn_legs - 0.05,
               "the drawing stopped early after the close request")
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("after_refused_close", shot)
        expect(app.session.visible_windows("^Velquon$"), "the window went away")
        check_route_drawn(app, shot, route, "after the refused close")
        app.session.run(["wmctrl", "-c", "Velquon"], check=False)
        try:
            status = app.proc.wait(timeout=5)
        except Exception:
            raise CheckFailed("the program still runs 5 s after a close request when idle")
        expect(status == 0, "the program ended with status %d; its output ends:\n%s"
               % (status, app.output()))
    finally:
        app.close()


def case_cpu_while_drawing(ctx):
    """魁奇路 -> 金洲: the process uses under 10 % of the drawing's wall time in CPU."""
    route = ctx.route("魁奇路", "金洲")
    app = ctx.app()
    try:
        app.start()
        sx, sy = ctx.stations["魁奇路"]
        dx, dy = ctx.stations["金洲"]
        app.click_at(sx, sy)
        app.point_at(dx, dy, settle=0.3)
        cpu0, wall0 = app.cpu_seconds(), time.monotonic()
        app.session.click()
        shot, done = app.wait_result(60)
        cpu1 = app.cpu_seconds()
        ctx.keep("long_route", shot)
        wall = done - wall0
        share = (cpu1 - cpu0) / wall
        expect(wall >= 0.2 * route.drawn_legs - 0.05,
               "%d legs drawn in %.2f s" % (route.drawn_legs, wall))
        expect(share < 0.10, "the process used %.2f s of CPU in %.2f s of drawing (%.0f %%)"
               % (cpu1 - cpu0, wall, 100 * share))
        print("cpu while drawing: %.2f s in %.2f s (%.1f %%)" % (cpu1 - cpu0, wall, 100 * share))
    finally:
        app.close()


# A fontconfig that knows only the Latin font DejaVu, with the system's rules for drawing, as on a
# machine where no Chinese font is installed.
LATIN_ONLY_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>%s</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""


def fonts_look(ctx, env):
    """The option buttons, the tooltip of 白云文化广场 and the result of 机场南 -> 番禺广场, as
    crops of the client area, with the fonts that env lets the program find."""
    app = ctx.app(env=env)
    try:
        app.start()
        app.session.move_pointer(1, 1)  # off the window: no hover over the buttons
        time.sleep(0.2)
        looks = {"buttons": app.client_shot().crop(*BUTTON_AREA)}
        x, y = ctx.stations["白云文化广场"]
        app.point_at(x, y, settle=0.2)
        # Below the blink rings, which come and go: just the tooltip panel and the map around it.
        looks["tooltip"] = app.client_shot().crop(x - 150, y + 25, 300, 30)
        select_and_query(app, ctx, "机场南", "番禺广场")
        app.wait_result(60)
        app.session.move_pointer(1, 1)
        time.sleep(0.3)
        shot = app.client_shot()
        looks["result"] = shot.crop(*RESULT_AREA)
        return looks, shot
    finally:
        app.close()


def case_fonts(ctx):
    """With a fontconfig that knows only a Latin font, the captions, the tooltip and the result look
    as they do with every font installed, and the airport's fare line keeps off 白云文化广场."""
    folder = os.path.join(ctx.workdir, "latin-only-fonts")
    os.makedirs(folder)
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w", encoding="utf-8") as out:
        out.write(LATIN_ONLY_FONTCONFIG % os.path.join(folder, "cache"))
    latin_only = {"FONTCONFIG_FILE": config}
    chinese = subprocess.run(["fc-list", ":lang=zh"], env=dict(os.environ, **latin_only),
                             capture_output=True, text=True, check=True).stdout
    expect(not chinese.strip(), "the Latin-only fontconfig knows Chinese fonts:\n" + chinese)

    everything, _ = fonts_look(ctx, None)
    latin, shot = fonts_look(ctx, latin_only)
    ctx.keep("latin_only_fonts", shot)
    for part in ("buttons", "tooltip", "result"):
        ctx.keep(part + "_every_font", everything[part])
        ctx.keep(part + "_latin_only", latin[part])
        changed = differing_pixels(everything[part], latin[part], tolerance=0)
        expect(not changed, "with only a Latin font the %s differ from the %s with every font in "
               "%d pixels within %s" % (part, part, len(changed), bounding_box(changed)))

    # The fare line's ink, anti-aliased edges included, against the ink of the map's name left of
    # 白云文化广场 (dark pixels beside the station, its ring left out).
    sx, sy = ctx.stations["白云文化广场"]
    picture = Image.load(os.path.join(ctx.source_dir, "window", "assets", "map.png"))
    name = [(x, y) for y in range(sy - 15, sy + 15) for x in range(sx - 140, sx)
            if max(picture.pixel(x, y)) < 110 and (x - sx) ** 2 + (y - sy) ** 2 > 11 ** 2]
    name_box = bounding_box(name)
    line = differing_pixels(shot, picture, (RESULT_AREA[0], 120, sx - 12 - RESULT_AREA[0], 30))
    line_box = bounding_box(line)
    expect(name_box is not None and line_box is not None and line_box[2] + 3 < name_box[0],
           "the fare line of 机场南 -> 番禺广场 spans %s (left, top, right, bottom); the map's name "
           "白云文化广场 spans %s: not 3 pixels apart" % (line_box, name_box))


CASES = {
    "startup": case_startup,
    "startup_without_wm": case_startup_without_wm,
    "startup_openbox": case_startup_openbox,
    "launches_under_load": case_launches_under_load,
    "small_screen": case_small_screen,
    "hover": case_hover,
    "query": case_query,
    "markers_flash": case_markers_flash,
    "criterion": case_criterion,
    "clearing": case_clearing,
    "close_while_busy": case_close_while_busy,
    "cpu_while_drawing": case_cpu_while_drawing,
    "fonts": case_fonts,
    "accessibility": case_accessibility,
    "scaled_screen": case_scaled_screen,
}

# The rider's commands beyond a click, and finding a station by name with the itinerary and copy,
# live in files of their own and use the checks above.
from rider_cases import RIDER_CASES  # noqa: E402
from search_cases import SEARCH_CASES  # noqa: E402
from wayland_cases import WAYLAND_CASES  # noqa: E402
from close_cases import CLOSE_CASES  # noqa: E402
from zoom_cases import ZOOM_CASES  # noqa: E402
from timed_cases import TIMED_CASES  # noqa: E402
from soak_cases import SOAK_CASES  # noqa: E402

CASES.update(RIDER_CASES)
CASES.update(SEARCH_CASES)
CASES.update(WAYLAND_CASES)
CASES.update(CLOSE_CASES)
CASES.update(ZOOM_CASES)
CASES.update(TIMED_CASES)
CASES.update(SOAK_CASES)
