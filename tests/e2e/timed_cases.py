"""The acceptance case of the leaving time on a feed with a timetable (tests/data/gtfs-timetable),
with real keys: Ctrl+F finds Alpha and then Charlie, the result shows the timed journey's rows
below the leaving time, and Ctrl+J with Down chooses the journey of no change, whose rows are
fewer. The calendar runs from 2027 to 2099, so today is within it and the window leaves now."""

import os
import time

from cases import expect
from pictures import bounding_box, colour_pixels
from velquon_app import CheckFailed, RESULT_RED

# In client pixels: the leaving time's controls below the option buttons, the result below them.
WHEN_AREA = (15, 125, 255, 48)
RESULT_AREA = (15, 240, 255, 110)


def result_box(shot):
    return bounding_box(colour_pixels(shot, RESULT_RED, RESULT_AREA, 40))


def wait_result(app, timeout, other_than=None):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        shot = app.client_shot()
        box = result_box(shot)
        if box is not None and box != other_than:
            time.sleep(0.3)  # the label and the chooser settle together
            return app.client_shot()
        time.sleep(0.1)
    raise CheckFailed("no timed result below the leaving time within %.0f s" % timeout)


def type_keys(app, letters):
    app.session.run(["xdotool", "type", "--delay", "30", letters])
    time.sleep(0.2)


def case_timed_journey(ctx):
    feed = os.path.join(ctx.source_dir, "tests", "data", "gtfs-timetable")
    app = ctx.app(args=["--network", feed])
    try:
        app.start()
        app.session.move_pointer(1, 1)
        # The timetable is read once the window is up: the leaving time comes soon after.
        deadline = time.monotonic() + 10
        while True:
            first = app.client_shot()
            drawn = [(x, y) for y in range(WHEN_AREA[1], WHEN_AREA[1] + WHEN_AREA[3])
                     for x in range(WHEN_AREA[0], WHEN_AREA[0] + WHEN_AREA[2])
                     if first.pixel(x, y) != (255, 255, 255)]
            if len(drawn) > 300 or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        ctx.keep("first", first)
        expect(len(drawn) > 300, "no leaving time below the option buttons (%d pixels)" % len(drawn))
        expect(result_box(first) is None, "a result shows before any query")

        app.session.key("ctrl+f")
        time.sleep(0.3)
        type_keys(app, "Alpha")
        app.session.key("Return")
        time.sleep(0.3)
        type_keys(app, "Charlie")
        app.session.key("Return")
        quickest = wait_result(app, 15)
        ctx.keep("quickest", quickest)
        box = result_box(quickest)
        # Five rows: the journey's line, two rides boarded and left.
        expect(box[3] - box[1] > 60, "the timed result is not five rows: red spans %s" % (box,))

        app.session.key("ctrl+j")
        time.sleep(0.2)
        app.session.key("Down")
        fewer = wait_result(app, 5, other_than=box)
        ctx.keep("fewer_changes", fewer)
        fewer_box = result_box(fewer)
        expect(fewer_box[3] - fewer_box[1] < box[3] - box[1] - 20,
               "choosing the journey of no change left the result as tall: %s, was %s" % (fewer_box, box))
    finally:
        app.close()


TIMED_CASES = {
    "timed_journey": case_timed_journey,
}
