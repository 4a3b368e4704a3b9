"""The acceptance cases of the rider's commands beyond a click: the return trip (Ctrl+R), the
re-route on another criterion, Escape and the right-click menu, with real keys and pointer."""

import time

from cases import GOOD_MATCH, check_route_drawn, expect, map_changes, marker_face, select_and_query
from pictures import bounding_box, differing_pixels, sprite_match


def wait_redrawn(app, timeout):
    """After a command that draws anew: the old result goes at once, then the new one comes."""
    deadline = time.monotonic() + 5
    while app.result_shown(app.client_shot()) and time.monotonic() < deadline:
        time.sleep(0.05)
    app.wait_result(timeout)
    time.sleep(0.3)
    return app.client_shot()


def case_return_trip(ctx):
    """西场 -> 小北 by clicks, then Ctrl+R draws 小北 -> 西场."""
    there, back = ctx.route("西场", "小北"), ctx.route("小北", "西场")
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "西场", "小北")
        app.wait_result(30)
        time.sleep(0.3)
        check_route_drawn(app, app.client_shot(), there, "西场 -> 小北")
        app.session.key("ctrl+r")
        shot = wait_redrawn(app, 30)
        ctx.keep("return_trip", shot)
        check_route_drawn(app, shot, back, "Ctrl+R after 西场 -> 小北")
    finally:
        app.close()


def case_reroute(ctx):
    """西朗 -> 白云大道北 under 最短里程, then 最少换乘 chosen: drawn again with one change."""
    by_distance = ctx.route("西朗", "白云大道北", "Milage")
    by_transfers = ctx.route("西朗", "白云大道北", "Interchange")
    expect(len(by_distance.markers) > 1 and len(by_transfers.markers) == 1,
           "the engine's routes 西朗 -> 白云大道北 change %d and %d times, not more than once and "
           "once" % (len(by_distance.markers), len(by_transfers.markers)))
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "西朗", "白云大道北")
        app.wait_result(30)
        app.choose("Interchange")
        shot = wait_redrawn(app, 30)
        ctx.keep("reroute", shot)
        check_route_drawn(app, shot, by_transfers, "最少换乘 chosen after 最短里程")
        (x, y), = by_transfers.markers
        expect(marker_face(app, shot, x, y, by_transfers) is not None,
               "最少换乘 chosen: no interchange marker on (%d,%d)" % (x, y))
        for mx, my in by_distance.markers:
            if (mx, my) != (x, y):
                face = marker_face(app, shot, mx, my, by_transfers)
                expect(face is None, "最少换乘 chosen: the marker of 最短里程 on (%d,%d) stays (%s)"
                       % (mx, my, face))
    finally:
        app.close()


def case_escape(ctx):
    """Escape after 西场 -> 小北 leaves the bare map."""
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "西场", "小北")
        app.wait_result(30)
        time.sleep(0.3)
        app.session.key("Escape")
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("escape", shot)
        stray = map_changes(app, shot)
        expect(not stray, "after Escape %d pixels still differ from the map within %s"
               % (len(stray), bounding_box(stray)))
    finally:
        app.close()


def case_context_menu(ctx):
    """A right click on 西场 opens the menu; its first entry, 从这里出发, selects 西场."""
    x, y = ctx.stations["西场"]
    app = ctx.app()
    try:
        app.start()
        app.point_at(x, y, settle=0.2)
        before = app.session.screenshot()
        app.session.run(["xdotool", "click", "3"])
        time.sleep(0.5)
        shot = app.session.screenshot()
        ctx.keep("context_menu", shot)
        # The menu hangs from the pointer, to its lower right, over map and beyond.
        left, top = app.origin[0] + x, app.origin[1] + y
        menu = differing_pixels(shot, before, (left, top, 200, 200))
        box = bounding_box(menu)
        expect(box is not None and box[2] - box[0] > 60 and box[3] - box[1] > 100,
               "no menu below and right of the pointer on 西场: changed pixels within %s" % (box,))
        app.session.key("Down")
        app.session.key("Return")
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("start_here", shot)
        ring = sprite_match(shot, app.asset("selected"), x - 11, y - 11,
                            [(app.asset("light_point"), x - 9, y - 9)])
        expect(ring >= GOOD_MATCH, "从这里出发 put no selection ring on 西场 (match %.2f)" % ring)
    finally:
        app.close()


def case_escape_while_drawing(ctx):
    """魁奇路 -> 金洲 takes over nine seconds to draw; Escape a second in draws the rest at once: the
    whole route and its result within half a second, while a click just before did nothing."""
    route = ctx.route("魁奇路", "金洲")
    app = ctx.app()
    try:
        app.start()
        select_and_query(app, ctx, "魁奇路", "金洲")
        time.sleep(1.0)
        app.click_at(*ctx.stations["西场"], settle=0.05)  # refused, as every click while drawing
        during = app.client_shot()
        ctx.keep("before_escape", during)
        expect(not app.result_shown(during), "the drawing was over before Escape")
        pressed = time.monotonic()
        app.session.key("Escape")
        shot, done = app.wait_result(5)
        expect(done - pressed < 0.5, "the result came %.2f s after Escape" % (done - pressed))
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("after_escape", shot)
        check_route_drawn(app, shot, route, "Escape during 魁奇路 -> 金洲")
        x, y = ctx.stations["西场"]
        ring = sprite_match(shot, app.asset("selected"), x - 11, y - 11)
        expect(ring < 0.5, "the click during the drawing selected 西场 (match %.2f)" % ring)
    finally:
        app.close()


RIDER_CASES = {
    "return_trip": case_return_trip,
    "reroute": case_reroute,
    "escape": case_escape,
    "escape_while_drawing": case_escape_while_drawing,
    "context_menu": case_context_menu,
}
