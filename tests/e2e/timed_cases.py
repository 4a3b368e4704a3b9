"""The acceptance cases of the leaving time on a feed with a timetable (tests/data/gtfs-timetable),
with real keys: Ctrl+F finds Alpha and then Charlie, the result shows the timed journey's rows
below the leaving time, and Ctrl+J with Down chooses the journey of no change, whose rows are
fewer; and arriving by a time typed into the date and time, the same two journeys by their
leaving. The calendar runs from 2027 to 2099, so today is within it and the window leaves now.
On tests/data/gtfs-express, the map draws the journey the result shows: the local once the
express has stopped, the express by day."""

import os
import time

from cases import expect
from pictures import bounding_box, colour_pixels, sprite_match
from velquon_app import CheckFailed, RESULT_RED, stations

GOOD_MATCH = 0.8  # as the route cases judge a sprite drawn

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


def shown_leaving_time(app):
    """Waits for the leaving time below the option buttons: the timetable is read once the
    window is up, and the control comes soon after."""
    deadline = time.monotonic() + 10
    while True:
        first = app.client_shot()
        drawn = [(x, y) for y in range(WHEN_AREA[1], WHEN_AREA[1] + WHEN_AREA[3])
                 for x in range(WHEN_AREA[0], WHEN_AREA[0] + WHEN_AREA[2])
                 if first.pixel(x, y) != (255, 255, 255)]
        if len(drawn) > 300 or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    expect(len(drawn) > 300, "no leaving time below the option buttons (%d pixels)" % len(drawn))
    expect(result_box(first) is None, "a result shows before any query")
    return first


def find_route(app, start, destination):
    app.session.key("ctrl+f")
    time.sleep(0.3)
    type_keys(app, start)
    app.session.key("Return")
    time.sleep(0.3)
    type_keys(app, destination)
    app.session.key("Return")


# A change of the leaving time waits 300 ms for the next, then the map is drawn again (at most a
# few hundred ms on these feeds); keys sent meanwhile are swallowed like any during a drawing.
REDRAWN = 1.5


def result_pixels(shot):
    return shot.crop(*RESULT_AREA).data


def wait_other_result(app, before, timeout):
    """The result once its rows differ from those of the shot before."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.2)
        shot = app.client_shot()
        if result_box(shot) is not None and result_pixels(shot) != result_pixels(before):
            time.sleep(0.3)  # the label and the chooser settle together
            return app.client_shot()
    raise CheckFailed("the result below the leaving time did not change within %.0f s" % timeout)


def case_timed_journey(ctx):
    feed = os.path.join(ctx.source_dir, "tests", "data", "gtfs-timetable")
    app = ctx.app(args=["--network", feed])
    try:
        app.start()
        app.session.move_pointer(1, 1)
        ctx.keep("first", shown_leaving_time(app))
        find_route(app, "Alpha", "Charlie")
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


def case_timed_arrive_by(ctx):
    """Ctrl+T, Down twice: Arrive by, answered at once for the present moment; Tab to the date and
    time and the digits of 2027-01-04 09:00 typed section by section: the 08:30 leaving last with
    a change at Bravo (five rows), and with Ctrl+J and Down the 08:20 of no change (three)."""
    feed = os.path.join(ctx.source_dir, "tests", "data", "gtfs-timetable")
    app = ctx.app(args=["--network", feed])
    try:
        app.start()
        app.session.move_pointer(1, 1)
        shown_leaving_time(app)
        find_route(app, "Alpha", "Charlie")
        leaving_now = wait_result(app, 15)
        ctx.keep("leaving_now", leaving_now)

        app.session.key("ctrl+t")
        time.sleep(0.2)
        app.session.key("Down")
        # Leave at the present moment: the same rows, drawn again; the keys wait for the drawing.
        time.sleep(REDRAWN)
        app.session.key("Down")
        arriving_now = wait_other_result(app, leaving_now, 5)
        ctx.keep("arriving_now", arriving_now)

        app.session.key("Tab")
        time.sleep(0.2)
        type_keys(app, "202701040900")
        app.session.key("Return")  # the digits typed count once the rider is done
        arriving = wait_other_result(app, arriving_now, 5)
        # Typed digits may still be settling: wait for the rows to stay as they are.
        settled = None
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            time.sleep(0.4)
            again = app.client_shot()
            if result_pixels(again) == result_pixels(arriving):
                settled = again
                break
            arriving = again
        expect(settled is not None, "the arrive-by result kept changing")
        ctx.keep("arrive_by_nine", settled)
        box = result_box(settled)
        expect(box[3] - box[1] > 60, "the arrive-by result is not five rows: red spans %s" % (box,))

        app.session.key("ctrl+j")
        time.sleep(0.2)
        app.session.key("Down")
        fewer = wait_result(app, 5, other_than=box)
        ctx.keep("arrive_by_fewer_changes", fewer)
        fewer_box = result_box(fewer)
        expect(fewer_box[3] - fewer_box[1] < box[3] - box[1] - 20,
               "choosing the journey of no change left the result as tall: %s, was %s" % (fewer_box, box))
    finally:
        app.close()


def case_timed_route_drawn(ctx):
    """tests/data/gtfs-express: West to East by the express X (every 10 minutes until 21:00) or the
    local L through Mill and Nook. Leave at, and 22:00 typed: the map draws the local, an arrow on
    West, Mill and Nook and END on East; 08:00 typed: the express, one arrow east from West and
    none on Mill."""
    feed = os.path.join(ctx.source_dir, "tests", "data", "gtfs-express")
    where = stations(ctx.route_cli, ["--network", feed])
    app = ctx.app(args=["--network", feed])

    def arrow_at(shot, name, direction):
        x, y = where[name]
        return sprite_match(shot, app.asset("arrow_" + direction), x - 10, y - 10)

    def end_at(shot, name):
        x, y = where[name]
        return sprite_match(shot, app.asset("end"), x - 15, y - 9)

    def leave_at(typed, before):
        app.session.key("ctrl+t")  # to the leaving time, and on to the date's first digits
        time.sleep(0.2)
        app.session.key("Tab")
        time.sleep(0.2)
        type_keys(app, typed)
        app.session.key("Return")
        wait_other_result(app, before, 8)
        time.sleep(0.5)  # the rows show once the drawing is over: no sprite is still to come
        return app.client_shot()

    try:
        app.start()
        app.session.move_pointer(1, 1)
        shown_leaving_time(app)
        find_route(app, "West", "East")
        leaving_now = wait_result(app, 15)
        app.session.key("ctrl+t")
        time.sleep(0.2)
        app.session.key("Down")  # Leave at
        time.sleep(REDRAWN)
        app.session.key("Tab")
        time.sleep(0.2)
        type_keys(app, "202701062200")
        app.session.key("Return")
        wait_other_result(app, leaving_now, 8)
        time.sleep(0.5)
        night = app.client_shot()
        ctx.keep("night_local", night)
        for name, direction in (("West", "ne"), ("Mill", "e"), ("Nook", "se")):
            score = arrow_at(night, name, direction)
            expect(score >= GOOD_MATCH, "at 22:00 no %s arrow on %s: the local is not drawn (match %.2f)"
                   % (direction, name, score))
        expect(end_at(night, "East") >= GOOD_MATCH, "at 22:00 no END on East")

        day = leave_at("202701060800", night)
        ctx.keep("day_express", day)
        score = arrow_at(day, "West", "e")
        expect(score >= GOOD_MATCH, "at 08:00 no arrow east from West: the express is not drawn "
               "(match %.2f)" % score)
        for name, direction in (("Mill", "e"), ("Nook", "se")):
            expect(arrow_at(day, name, direction) < 0.5,
                   "at 08:00 the local's arrow on %s is still drawn" % name)
        expect(end_at(day, "East") >= GOOD_MATCH, "at 08:00 no END on East")
    finally:
        app.close()


TIMED_CASES = {
    "timed_route_drawn": case_timed_route_drawn,
    "timed_journey": case_timed_journey,
    "timed_arrive_by": case_timed_arrive_by,
}
