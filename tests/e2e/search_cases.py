"""The acceptance cases of finding a station by name, the itinerary and copy, with real keys:
the search field takes 西场 and then 小北 by their pinyin, Copy serves the route as text, the
itinerary opens with Ctrl+I beside the drawn route and inside a 1024 x 768 screen.
"""

import time

from cases import RESULT_AREA, check_route_drawn, expect, map_changes
from pictures import bounding_box, differing_pixels, outside, sprite_match

# The search field and its list, and the itinerary panel, in client pixels: beside a route far
# from the top right corner the panel reaches down to line 5.
SEARCH_AREA = (150, 12, 200, 140)
ITINERARY_AREA = (670, 8, 312, 352)


def focus_map(app, ctx, route=None):
    """A click on the empty map gives the window the keyboard (and clears it)."""
    app.click_at(*ctx.blank(route))


def type_station(app, letters):
    app.session.run(["xdotool", "type", "--delay", "30", letters])
    time.sleep(0.2)


def search_query(app, ctx, start, destination, before_enter=None):
    """Ctrl+F, the start's pinyin, Enter, the destination's, Enter; returns the last shot taken
    before the destination's Enter (for the caller to judge)."""
    app.session.key("ctrl+f")
    time.sleep(0.2)
    type_station(app, start)
    app.session.key("Return")
    time.sleep(0.3)
    type_station(app, destination)
    shot = app.client_shot()
    if before_enter:
        before_enter(shot)
    app.session.key("Return")
    return shot


def case_search(ctx):
    """Ctrl+F, xichang, Enter, xiaobei, Enter draws 西场 -> 小北; Ctrl+C serves it as text."""
    route = ctx.route("西场", "小北")
    app = ctx.app()
    try:
        app.start()
        focus_map(app, ctx, route)
        app.session.move_pointer(1, 1)  # off the window: nothing hovers

        def while_typing(shot):
            ctx.keep("search", shot)
            sx, sy = ctx.stations["西场"]
            ring = sprite_match(shot, app.asset("selected"), sx - 11, sy - 11)
            expect(ring >= 0.8, "Enter on xichang did not select 西场 as the start (ring %.2f)" % ring)
            typed = differing_pixels(shot, app.asset("map", alpha=False), SEARCH_AREA)
            expect(len(typed) > 200, "no search field with its list over the map (%d pixels)"
                   % len(typed))
            stray = outside(map_changes(app, shot), [SEARCH_AREA, (sx - 11, sy - 11, 22, 22)])
            expect(not stray, "the search changed the map outside its field, %d pixels within %s"
                   % (len(stray), bounding_box(stray)))

        search_query(app, ctx, "xichang", "xiaobei", while_typing)
        shot, _ = app.wait_result(10)
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("search_route", shot)
        check_route_drawn(app, shot, route, "西场 -> 小北 by name")

        app.session.key("ctrl+c")
        time.sleep(0.3)
        copied = app.session.run(["xclip", "-o", "-selection", "clipboard"])
        expect("票价： 3 元" in copied and "西村" in copied and "\r" not in copied,
               "the clipboard does not hold the route as text: %r" % copied[:200])
    finally:
        app.close()


def case_itinerary(ctx):
    """On a 1024 x 768 screen: 西朗 -> 白云大道北, then Ctrl+I shows the itinerary beside the
    route, and the window and the panel stay on the screen."""
    route = ctx.route("西朗", "白云大道北")
    app = ctx.app(screen=(1024, 768))
    try:
        app.start()
        focus_map(app, ctx, route)
        app.session.move_pointer(1, 1)
        search_query(app, ctx, "xilang", "baiyundadaobei")
        app.wait_result(15)
        time.sleep(0.5)
        before = app.client_shot()
        app.session.key("ctrl+i")
        time.sleep(0.4)
        shot = app.client_shot()
        ctx.keep("itinerary", shot)
        panel = differing_pixels(shot, before, ITINERARY_AREA)
        expect(len(panel) > 2000, "Ctrl+I showed no itinerary (%d pixels changed)" % len(panel))
        # The change markers flash meanwhile: their boxes may differ.
        hidden = outside(differing_pixels(shot, before), [ITINERARY_AREA] + route.boxes())
        expect(not hidden, "the itinerary changed the map outside its panel, %d pixels within %s"
               % (len(hidden), bounding_box(hidden)))
        check_route_drawn(app, shot, route, "西朗 -> 白云大道北 with the itinerary",
                          allowed=[ITINERARY_AREA])
        info = app.session.window_info(app.wid)
        left, right, top, bottom = app.session.frame_extents(app.wid)
        outer = (info["x"] - left, info["y"] - top, info["x"] + info["width"] + right,
                 info["y"] + info["height"] + bottom)
        expect(outer[0] >= 0 and outer[1] >= 0 and outer[2] <= 1024 and outer[3] <= 768,
               "the window is not wholly on the 1024 x 768 screen: %s" % (outer,))
        app.session.key("ctrl+i")
        time.sleep(0.3)
        expect(not differing_pixels(app.client_shot(), before, ITINERARY_AREA),
               "a second Ctrl+I left the itinerary open")
    finally:
        app.close()


def case_keys_without_wm(ctx):
    """No window manager, no click: the window takes the keyboard when it shows, so Ctrl+F and
    the two stations typed draw 西场 -> 小北."""
    route = ctx.route("西场", "小北")
    app = ctx.app((1000, 740), wm=None)
    try:
        app.start()
        app.session.move_pointer(999, 739)  # off the window, which is never clicked
        search_query(app, ctx, "xichang", "xiaobei")
        shot, _ = app.wait_result(15)
        time.sleep(0.3)
        shot = app.client_shot()
        ctx.keep("keys_without_wm", shot)
        check_route_drawn(app, shot, route, "西场 -> 小北 typed with no window manager")
    finally:
        app.close()


SEARCH_CASES = {
    "search": case_search,
    "itinerary": case_itinerary,
    "keys_without_wm": case_keys_without_wm,
}
