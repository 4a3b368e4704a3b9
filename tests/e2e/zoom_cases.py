"""The acceptance case of zoom and pan, on the generated city of about 500 stations
(tests/data/grid-city.toml): the real wheel zooms about the pointer, a real drag moves the map,
and the keys zoom and fit, judged by the station circles in screenshots."""

import os
import time

from cases import expect
from pictures import differing_pixels

# The city's rows of stations lie 21 pixels apart along their lines; (505, 432) is where two
# lines cross, and the next station along its row is at (526, 432).
CROSSING = (505, 432)
NEXT = (526, 432)
EMPTY = (60, 600)  # below the controls, where the map has nothing
RING = (34, 34, 34)


def dark(pixel):
    return all(abs(a - b) <= 40 for a, b in zip(pixel, RING))


def circle_at(shot, x, y):
    """A station circle centred there: a white disc inside a dark ring."""
    return shot.pixel(x, y) == (255, 255, 255) and dark(shot.pixel(x + 6, y)) and dark(shot.pixel(x - 6, y))


def settle(app, seconds=0.4):
    time.sleep(seconds)
    return app.client_shot()


def case_zoom_and_pan(ctx):
    city = os.path.join(ctx.source_dir, "tests", "data", "grid-city.toml")
    app = ctx.app(args=["--network", city])
    try:
        app.start()
        app.point_at(*EMPTY)
        whole = settle(app)
        ctx.keep("whole", whole)
        expect(circle_at(whole, *CROSSING) and circle_at(whole, *NEXT), "the city's circles are not where it puts them")

        # Three notches up over the crossing: zoom 2 about it.
        app.point_at(*CROSSING)
        for _ in range(3):
            app.session.run(["xdotool", "click", "4"])
        app.point_at(*EMPTY)
        zoomed = settle(app)
        ctx.keep("zoomed", zoomed)
        expect(circle_at(zoomed, *CROSSING), "the station under the pointer moved with the wheel")
        far = (CROSSING[0] + 2 * (NEXT[0] - CROSSING[0]), NEXT[1])
        expect(circle_at(zoomed, *far), "the next station is not twice as far at zoom 2")

        # A drag 100 to the right and 50 down carries the map with it.
        app.point_at(600, 300)
        app.session.run(["xdotool", "mousedown", "1"])
        for step in range(1, 11):
            app.session.run(["xdotool", "mousemove", str(app.origin[0] + 600 + 10 * step),
                             str(app.origin[1] + 300 + 5 * step)])
        app.session.run(["xdotool", "mouseup", "1"])
        app.point_at(*EMPTY)
        dragged = settle(app)
        ctx.keep("dragged", dragged)
        expect(circle_at(dragged, CROSSING[0] + 100, CROSSING[1] + 50), "the drag did not carry the map")

        # 0 shows the whole map again, as it opened; + zooms, - comes back.
        app.session.key("0")
        again = settle(app)
        ctx.keep("fit", again)
        changed = differing_pixels(again, whole)
        expect(not changed, "0 did not show the map as it opened: %d pixels differ" % len(changed))
        app.session.key("plus")
        plus = settle(app)
        ctx.keep("plus", plus)
        expect(differing_pixels(plus, whole), "+ did not zoom")
        app.session.key("minus")
        minus = settle(app)
        changed = differing_pixels(minus, whole)
        expect(not changed, "- after + did not come back: %d pixels differ" % len(changed))
    finally:
        app.close()


ZOOM_CASES = {
    "zoom_and_pan": case_zoom_and_pan,
}
