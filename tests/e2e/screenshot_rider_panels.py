#!/usr/bin/env python3
"""Takes the README's pictures of finding a station by name and of the itinerary: the window with
its frame, once with 小北 typed after 西场 was taken as the start, once with the route 西朗 ->
白云大道北 and its itinerary open.

  screenshot_rider_panels.py --velquon BIN --route-cli BIN --source-dir DIR SEARCH.png ITINERARY.png
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from velquon_app import CLIENT_HEIGHT, CLIENT_WIDTH, Velquon, blank_spot, stations  # noqa: E402


def framed_shot(app, path):
    info = app.session.window_info(app.wid)
    left, right, top, bottom = app.session.frame_extents(app.wid)
    app.session.screenshot((info["x"] - left, info["y"] - top, CLIENT_WIDTH + left + right,
                            CLIENT_HEIGHT + top + bottom)).save(path)


def typed(app, letters):
    app.session.run(["xdotool", "type", "--delay", "30", letters])
    time.sleep(0.3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velquon", required=True)
    parser.add_argument("--route-cli", required=True, help="velquon-route, which lists the stations")
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("search_output")
    parser.add_argument("itinerary_output")
    args = parser.parse_args()
    where = stations(args.route_cli)
    app = Velquon(args.velquon, args.source_dir, tempfile.mkdtemp(prefix="velquon-shot-"))
    try:
        app.start()
        app.click_at(*blank_spot(list(where.values())))  # the keyboard goes to the window
        app.session.move_pointer(1, 1)  # off the window: nothing hovers
        app.session.key("ctrl+f")
        typed(app, "xichang")
        app.session.key("Return")
        typed(app, "xiao")
        time.sleep(0.5)
        framed_shot(app, args.search_output)
        app.session.key("Escape")
        # A click on the empty map drops the start; then 西朗 -> 白云大道北, both by name.
        app.click_at(*blank_spot(list(where.values())))
        app.session.move_pointer(1, 1)
        app.session.key("ctrl+f")
        typed(app, "xilang")
        app.session.key("Return")
        typed(app, "baiyundadaobei")
        app.session.key("Return")
        app.wait_result(30)
        app.session.key("ctrl+i")
        time.sleep(0.7)
        framed_shot(app, args.itinerary_output)
    finally:
        app.close()


if __name__ == "__main__":
    main()
