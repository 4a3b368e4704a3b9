#!/usr/bin/env python3
"""Acceptance run of the velquon window on a private X server, driven like a person would.

  velquon_e2e.py --velquon BIN --route-cli BIN --message-box BIN --source-dir DIR
                 --artifacts DIR [CASE ...]

Runs the named cases (all without names), each on its own Xvfb with jwm. Exit status 0 when all
pass. The screenshots of a failed case are kept under the artifacts directory and named in the
failure message.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cases import CASES, Context  # noqa: E402
from velquon_app import CheckFailed  # noqa: E402


def run_case(name, args):
    workdir = tempfile.mkdtemp(prefix="velquon-e2e-")
    folder = os.path.join(args.artifacts, name)
    shutil.rmtree(folder, ignore_errors=True)  # no stale screenshots from an earlier run
    kept = {}
    ctx = Context(args.velquon, args.route_cli, args.message_box, args.source_dir, workdir,
                  lambda label, image: kept.__setitem__(label, image))
    started = time.monotonic()
    try:
        CASES[name](ctx)
        print("PASS %s (%.1f s)" % (name, time.monotonic() - started))
        return True
    except CheckFailed as failure:
        message = str(failure)
    except Exception:  # a broken driver or tool fails the case too, with its trace
        message = "error:\n" + traceback.format_exc()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    saved = []
    if kept:
        os.makedirs(folder, exist_ok=True)
        for label, image in kept.items():
            path = os.path.join(folder, label + ".png")
            try:
                image.save(path)
                saved.append(path)
            except Exception as error:  # keep reporting the failure itself
                saved.append("%s (not saved: %s)" % (path, error))
    print("FAIL %s (%.1f s): %s" % (name, time.monotonic() - started, message))
    for path in saved:
        print("  screenshot: " + path)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velquon", required=True)
    parser.add_argument("--route-cli", required=True)
    parser.add_argument("--message-box", required=True,
                        help="the reference program showing the screen-size message box")
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("cases", nargs="*", metavar="CASE", help=", ".join(CASES))
    args = parser.parse_args()
    unknown = [name for name in args.cases if name not in CASES]
    if unknown:
        parser.error("unknown case: " + ", ".join(unknown))
    names = args.cases or list(CASES)
    results = [run_case(name, args) for name in names]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
