"""The accessibility case: the window's tree as a screen reader reads it over AT-SPI."""

import time

from accessibility import AccessibilityBus
from velquon_app import CheckFailed

CAPTIONS = {"Milage": "最短里程", "Interchange": "最少换乘", "Station": "最少中途站",
            "Minute": "最少用时(参考值)"}
MAP_NAME = "线路图"


def _expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def _map_node(bus):
    found = bus.tree().find(name=MAP_NAME)
    _expect(len(found) == 1, "expected one element named %s in the tree, found %d"
            % (MAP_NAME, len(found)))
    return found[0]


def _wait_description(bus, wanted, timeout=5.0):
    """The map's description once it holds `wanted`."""
    deadline = time.monotonic() + timeout
    while True:
        description = _map_node(bus).description
        if wanted in description:
            return description
        if time.monotonic() > deadline:
            raise CheckFailed("the map's description is %r, without %r" % (description, wanted))
        time.sleep(0.2)


def case_accessibility(ctx):
    """The buttons by caption with a description, the map named 线路图 with no sprites under it and
    the search field and itinerary under it once asked for,
    its description naming the station pointed at and the start, the whole result text."""
    app = ctx.app()
    bus = AccessibilityBus(app.session)
    try:
        app.start()
        desktop = bus.wait_for_application()
        for criterion, caption in CAPTIONS.items():
            buttons = desktop.find(role="radio button", name=caption)
            _expect(len(buttons) == 1 and buttons[0].description,
                    "no radio button %s with a description in the tree: %s"
                    % (caption, desktop.find(role="radio button")))
        stage = _map_node(bus)
        _expect(stage.role == "canvas", "the map is a %s, not a canvas" % stage.role)
        # The four buttons and the result label; the search field, its note and list and the
        # itinerary join them once asked for. Every one but the labels (empty until used) has a name.
        roles = sorted(child.role for child in stage.children)
        _expect(roles.count("radio button") == 4 and "label" in roles and len(stage.children) == 5,
                "under the map: %s; expected the four buttons and the result label" % stage.children)
        app.session.key("ctrl+i")
        app.session.key("ctrl+f")
        deadline = time.monotonic() + 5.0
        while len(_map_node(bus).children) != 9 and time.monotonic() < deadline:
            time.sleep(0.2)
        children = _map_node(bus).children
        roles = sorted(child.role for child in children)
        _expect(roles.count("radio button") == 4 and "label" in roles and "text" in roles
                and len(children) == 9
                and all(child.name for child in children if child.role != "label"),
                "under the map: %s; expected the four buttons, the result label, the search field "
                "with its note and list, and the itinerary" % children)
        app.session.key("Escape")
        app.session.key("ctrl+i")
        unnamed = [n for n in desktop.walk() if n.role == "filler" and not n.name]
        _expect(len(unnamed) <= 1, "unnamed fillers in the tree: %d" % len(unnamed))
        _expect(_map_node(bus).description == "未选起点",
                "the map's description before anything: %r" % _map_node(bus).description)

        sx, sy = ctx.stations["西场"]
        app.point_at(sx, sy)
        _wait_description(bus, "指向：西场")
        app.session.click()
        _wait_description(bus, "起点：西场")
        dx, dy = ctx.stations["小北"]
        app.point_at(dx, dy)
        _wait_description(bus, "指向：小北；起点：西场")
        app.session.click()
        shot, _ = app.wait_result(30)
        ctx.keep("result", shot)
        _wait_description(bus, "路线：从西场到小北，最短里程")
        labels = [n for n in bus.tree().walk() if n.role == "label" and "票价：" in n.name]
        _expect(len(labels) == 1, "no label with the result text in the tree")
        text = labels[0].name
        for part in ("票价： 3 元", "里程：", "中途站："):  # the first line to the last
            _expect(part in text, "the result text read is %r, without %r" % (text, part))
    finally:
        bus.close()
        app.close()
