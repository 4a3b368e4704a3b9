#!/usr/bin/env python3
"""Takes the README's picture: the window with its frame and the route 西朗 -> 白云大道北 drawn.

  screenshot_route.py --velquon BIN --route-cli BIN --source-dir DIR OUTPUT.png
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from velquon_app import CLIENT_HEIGHT, CLIENT_WIDTH, Velquon, stations  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velquon", required=True)
    parser.add_argument("--route-cli", required=True, help="velquon-route, which lists the stations")
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("output")
    args = parser.parse_args()
    where = stations(args.route_cli)
    app = Velquon(args.velquon, args.source_dir, tempfile.mkdtemp(prefix="velquon-shot-"))
    try:
        app.start()
        app.click_at(*where["西朗"])
        app.point_at(*where["白云大道北"])
        app.session.click()
        app.wait_result(30)
        app.session.move_pointer(1, 1)  # off the window: nothing hovers
        time.sleep(0.7)
        info = app.session.window_info(app.wid)
        left, right, top, bottom = app.session.frame_extents(app.wid)
        app.session.screenshot((info["x"] - left, info["y"] - top, CLIENT_WIDTH + left + right,
                                CLIENT_HEIGHT + top + bottom)).save(args.output)
    finally:
        app.close()


if __name__ == "__main__":
    main()
