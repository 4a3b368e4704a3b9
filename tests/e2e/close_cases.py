"""Close requests under load: the sequence a long soak found closes lost in, repeated by several
copies of the program at once, each on its own X server with jwm.

A round: Escape twice, rest on a station, click a start and a destination (西朗 -> 白云大道北, 19
legs drawn 200 ms apart), send close requests while the route is drawn (each refused: the program
runs on and draws the whole route), point elsewhere, minimise and restore the window, then one
close request, which must end the program with status 0.
"""

import os
import subprocess
import sys
import threading
import time
import traceback

from cases import expect
from velquon_app import CheckFailed


def close_round(ctx, number):
    """One launch through the sequence; returns a line saying how it went (raises on a fault)."""
    route = ctx.route("西朗", "白云大道北")
    app = ctx.app()
    try:
        app.start()
        s = app.session
        wid = str(app.wid)

        def close_request():
            # By window id, as the close button does: jwm sends WM_DELETE_WINDOW.
            s.run(["wmctrl", "-i", "-c", wid], check=False)

        s.key("Escape")
        s.key("Escape")
        app.point_at(*ctx.stations["坑口"], settle=0.3)
        app.click_at(*ctx.stations["西朗"])
        app.point_at(*ctx.stations["白云大道北"])
        sent = time.monotonic()
        s.click()
        for _ in range(3):
            time.sleep(0.3)
            close_request()
        time.sleep(0.3)
        expect(app.proc.poll() is None, "round %d: the program ended on close requests during the "
               "drawing (status %s)" % (number, app.proc.returncode))
        _, done = app.wait_result(30)
        expect(done - sent >= 0.2 * route.drawn_legs - 0.05,
               "round %d: the drawing was over %.2f s after the click, not the %.1f s of %d legs: "
               "a refused close cut it short" % (number, done - sent, 0.2 * route.drawn_legs,
                                                 route.drawn_legs))
        time.sleep(0.5)
        expect(app.proc.poll() is None, "round %d: the program ended after the drawing, on close "
               "requests refused during it (status %s)" % (number, app.proc.returncode))
        app.point_at(*ctx.blank(route), settle=0.2)
        s.run(["xdotool", "windowminimize", "--sync", wid], check=False)
        time.sleep(0.3)
        s.run(["xdotool", "windowactivate", "--sync", wid], check=False)
        time.sleep(0.3)
        asked = time.monotonic()
        close_request()
        try:
            status = app.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            ctx.keep("round_%d_still_open" % number, s.screenshot())
            raise CheckFailed("round %d: the program still runs 5 s after a close request when "
                              "idle, after a minimise and restore" % number)
        expect(status == 0, "round %d: the program ended with status %d; its output ends:\n%s"
               % (number, status, app.output()))
        return "round %d: closed %.2f s after the request" % (number, time.monotonic() - asked)
    finally:
        app.close()


def run_rounds(ctx, copies, rounds, hogs, one_round=None):
    """`copies` threads each run `rounds` rounds at once, beside `hogs` busy processes; a round is
    `one_round(ctx, number)`, close_round unless told."""
    one_round = one_round or close_round
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(hogs)]
    faults, lines = [], []
    lock = threading.Lock()

    def copy(index):
        for r in range(rounds):
            number = index * rounds + r + 1
            try:
                line = one_round(ctx, number)
            except CheckFailed as failure:
                line = None
                with lock:
                    faults.append(str(failure))
            except Exception:
                line = None
                with lock:
                    faults.append("round %d: error:\n%s" % (number, traceback.format_exc()))
            if line:
                with lock:
                    lines.append(line)

    try:
        threads = [threading.Thread(target=copy, args=(i,)) for i in range(copies)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for hog in busy:
            hog.kill()
            hog.wait()
    for line in sorted(lines):
        print(line)
    expect(not faults, "%d of %d rounds failed:\n%s" % (len(faults), copies * rounds,
                                                        "\n".join(faults)))


def case_close_under_load(ctx):
    """Four copies at once, two rounds each: every refused close stays refused, every idle close
    after a minimise and restore ends the program."""
    run_rounds(ctx, copies=4, rounds=2, hogs=0)


def case_close_stress(ctx):
    """Eight copies at once, six rounds each, beside a busy process per remaining core. Not one of
    the suite's tests (it loads the whole machine for minutes); run it by its name."""
    copies = 8
    run_rounds(ctx, copies=copies, rounds=6, hogs=max(0, (os.cpu_count() or 2) - copies))


# The window's log of every close request it gets and the map's phase then (quiet by default);
# a round that fails shows it.
CLOSE_LOG = {"QT_LOGGING_RULES": "velquon.close.debug=true"}


# How a rider's script finds "the" window of the program: the first one each search lists,
# mapped or not, or what the window manager lists. The title search lists the toolkit's hidden
# client leader first, a search for the program's name its hidden clipboard owner, a search by
# process or class an open menu's window.
FINDERS = {
    "title": ["search", "--name", "^Velquon$"],
    "name": ["search", "--name", "velquon"],
    "pid": ["search", "--pid", "{pid}"],
    "class": ["search", "--class", "velquon"],
    "active": ["getactivewindow"],
}


def first_window(app, finder):
    """The window `finder` gives (FINDERS, "client_list": the first in the window manager's
    _NET_CLIENT_LIST, "given": the one the harness waited for), and every window it listed."""
    s = app.session
    if finder == "given":
        return app.wid, [app.wid]
    if finder == "client_list":
        listed = s.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False).split("#")[-1]
        found = [int(w, 16) for w in listed.replace(",", " ").split() if w.startswith("0x")]
    else:
        argv = ["xdotool"] + [a.format(pid=app.proc.pid) for a in FINDERS[finder]]
        found = [int(w) for w in s.run(argv, check=False).split()]
    if not found:
        raise CheckFailed("%s found no window" % finder)
    return found[0], found


# When the close request follows the minimise: 0.5 s after the restore as reported, right behind
# it (the window manager still maps the window), or with no restore (the window is iconic).
SOAK_TIMINGS = ("after_restore", "behind_restore", "iconic")


def soak_round(ctx, number, pace=1.0, on_screen=False, finder="given", timing="after_restore"):
    """The soak's sequence as it was reported: the window activated, a click and a menu on the
    empty map at (500, 600) and Escape twice, a rest on 西朗 with its tooltip, 西朗 -> 广州东站
    and 9.5 s with it, the pointer to (900, 150), a minimise and a restore, then WM_DELETE_WINDOW
    sent straight to the client as a window manager's close button sends it. The two points are
    the client area's, or the screen's where `on_screen` (there (900, 150) lies on the title bar).
    The waits are the report's times `pace`; the route is always wholly drawn before the rest
    after it. `finder` says which window the close goes to (first_window) and `timing` when
    (SOAK_TIMINGS). The program must end with status 0 within 5 s, and within a second unless
    loaded."""
    app = ctx.app(env=CLOSE_LOG)
    try:
        app.start()
        s = app.session
        wid = str(app.wid)

        def point(x, y, settle):
            if on_screen:
                s.move_pointer(x, y)
                time.sleep(settle)
            else:
                app.point_at(x, y, settle)

        s.run(["xdotool", "windowactivate", wid], check=False)
        point(500, 600, 0.12)
        s.click()
        s.run(["xdotool", "click", "3"], check=False)
        s.key("Escape")
        s.key("Escape")
        time.sleep(2.5 * pace)
        app.point_at(*ctx.stations["西朗"], settle=1.5 * pace)
        app.click_at(*ctx.stations["西朗"])
        app.click_at(*ctx.stations["广州东站"])
        drawn_at = time.monotonic()
        app.wait_result(30)
        time.sleep(max(0.0, 9.5 * pace - (time.monotonic() - drawn_at)))
        point(900, 150, 1.5 * pace)
        s.run(["xdotool", "windowminimize", wid], check=False)
        time.sleep(1.5 * pace)
        if timing != "iconic":
            s.run(["xdotool", "windowactivate", wid], check=False)
        if timing == "after_restore":
            time.sleep(0.5 * pace)
        target, listed = first_window(app, finder)
        where = "" if finder == "given" else " (%s: 0x%x of %s)" % (
            finder, target, ["0x%x" % w for w in listed])
        asked = time.monotonic()
        s.send_delete_window(target, any_window=finder != "given")
        try:
            status = app.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            ctx.keep("soak_%d_still_open" % number, s.screenshot())
            raise CheckFailed("round %d%s, %s: still running 5 s after WM_DELETE_WINDOW; its "
                              "close log:\n%s" % (number, where, timing, app.output()))
        took = time.monotonic() - asked
        expect(status == 0, "round %d: the program ended with status %d; its output ends:\n%s"
               % (number, status, app.output()))
        return "round %d%s, %s: closed %.2f s after the request" % (number, where, timing, took)
    finally:
        app.close()


def case_close_after_soak(ctx):
    """The soak's sequence by eight copies at once, three rounds each, beside eight busy
    processes; half the copies take the report's two points on the client area, half on the
    screen. Run by name: it loads the machine for about a minute. CLOSE_SOAK_ROUNDS,
    CLOSE_SOAK_HOGS and CLOSE_SOAK_PACE (a factor on every wait) change the run."""
    pace = float(os.environ.get("CLOSE_SOAK_PACE", "1"))
    run_rounds(ctx, copies=8, rounds=int(os.environ.get("CLOSE_SOAK_ROUNDS", "3")),
               hogs=int(os.environ.get("CLOSE_SOAK_HOGS", "8")),
               one_round=lambda c, n: soak_round(c, n, pace, on_screen=n % 2 == 0))


def case_close_after_soak_found(ctx):
    """The soak's sequence by eight copies at once beside eight busy processes, three rounds
    each, the close sent to the window each way of finding it gives (first_window) at each time
    after the minimise (SOAK_TIMINGS), every pair once in 21 rounds. Run by name;
    CLOSE_SOAK_ROUNDS, CLOSE_SOAK_HOGS and CLOSE_SOAK_PACE change the run as for
    close_after_soak."""
    pace = float(os.environ.get("CLOSE_SOAK_PACE", "1"))
    finders = ["given", "client_list"] + sorted(FINDERS)
    pairs = [(f, t) for t in SOAK_TIMINGS for f in finders]

    def one_round(c, n):
        finder, timing = pairs[(n - 1) % len(pairs)]
        return soak_round(c, n, pace, on_screen=n % 2 == 0, finder=finder, timing=timing)

    run_rounds(ctx, copies=8, rounds=int(os.environ.get("CLOSE_SOAK_ROUNDS", "3")),
               hogs=int(os.environ.get("CLOSE_SOAK_HOGS", "8")), one_round=one_round)


def case_close_after_menu(ctx):
    """The suite's light version of the soak's sequence: four copies at once, one round each at a
    fifth of its waits, two points on the client area and two on the screen."""
    run_rounds(ctx, copies=4, rounds=1, hogs=0,
               one_round=lambda c, n: soak_round(c, n, 0.2, on_screen=n % 2 == 0))


def wait_logged(app, text, timeout=5.0):
    """Whether the program's output says `text` within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while text not in app.output(20000) and time.monotonic() < deadline:
        time.sleep(0.05)
    return text in app.output(20000)


def expect_ends_within_a_second(app, send, what):
    """Sends a close request with `send()`; the program must end with status 0 within a second."""
    asked = time.monotonic()
    send()
    try:
        status = app.proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise CheckFailed("%s: still running 5 s after WM_DELETE_WINDOW; its close log:\n%s"
                          % (what, app.output()))
    took = time.monotonic() - asked
    expect(status == 0 and took < 1.0, "%s: status %d, %.2f s after the request; its close log:\n%s"
           % (what, status, took, app.output()))
    return took


def case_close_to_client_leader(ctx):
    """A search by the window's title without --onlyvisible lists the toolkit's hidden client
    leader first. It lists WM_DELETE_WINDOW, and a close sent there meets the main window's
    decisions: refused while a route is drawn (the drawing goes on to its end), and the next one,
    once it is drawn, ends the program within a second."""
    route = ctx.route("西朗", "白云大道北")
    app = ctx.app(env=CLOSE_LOG)
    try:
        app.start()
        s = app.session
        named = s.windows_named("^Velquon$")
        leader = named[0]
        expect(leader != app.wid and app.wid in named,
               "a search by name lists %s first, the visible window is 0x%x"
               % (["0x%x" % w for w in named], app.wid))
        expect(b"WM_DELETE_WINDOW" in s.protocols(leader),
               "the client leader's WM_PROTOCOLS: %s" % s.protocols(leader))
        s.key("Escape")
        s.key("Escape")
        app.click_at(*ctx.stations["西朗"])
        app.point_at(*ctx.stations["白云大道北"])
        clicked = time.monotonic()
        s.click()
        time.sleep(0.5)
        s.send_delete_window(leader)
        expect(wait_logged(app, "close refused"), "a close sent to the client leader while a "
               "route is drawn was not refused by the window; its close log:\n%s" % app.output())
        expect(app.proc.poll() is None, "the program ended on a close sent to its client leader "
               "while drawing (status %s)" % app.proc.returncode)
        _, done = app.wait_result(30)
        expect(done - clicked >= 0.2 * route.drawn_legs - 0.05,
               "the drawing was over %.2f s after the click, not the %.1f s of %d legs: the "
               "refused close cut it short" % (done - clicked, 0.2 * route.drawn_legs,
                                               route.drawn_legs))
        time.sleep(0.3)
        expect(app.proc.poll() is None, "the program ended after the drawing, on the close "
               "refused during it (status %s)" % app.proc.returncode)
        expect_ends_within_a_second(app, lambda: s.send_delete_window(leader),
                                    "a close to the client leader once idle")
    finally:
        app.close()


# The ways close_to_first_found finds the window: a finder, and whether the map's menu is open.
FIRST_FOUND = {
    "title": ("title", False),
    "name": ("name", False),
    "pid": ("pid", False),
    "pid_menu_open": ("pid", True),
    "class": ("class", False),
    "class_menu_open": ("class", True),
    "active_menu_open": ("active", True),
}


def found_first_round(ctx, way, number):
    """A launch, the menu opened where `way` says, a close request to the first window found
    `way`'s way: the program must end within a second."""
    finder, menu_open = FIRST_FOUND[way]
    app = ctx.app(env=CLOSE_LOG)
    try:
        app.start()
        s = app.session
        s.run(["xdotool", "windowactivate", "--sync", str(app.wid)], check=False)
        if menu_open:
            app.point_at(*ctx.blank(), settle=0.2)
            s.run(["xdotool", "click", "3"], check=False)
            time.sleep(0.5)
        target, found = first_window(app, finder)
        what = "round %d (%s), window 0x%x of %s" % (number, way, target,
                                                    ["0x%x" % w for w in found])
        protocols = s.protocols(target)
        took = expect_ends_within_a_second(
            app, lambda: s.send_delete_window(target, any_window=True), what)
        expect(b"WM_DELETE_WINDOW" in protocols, "%s: it takes WM_DELETE_WINDOW, but its "
               "WM_PROTOCOLS do not say so: %s" % (what, protocols))
        return "round %d (%s): window 0x%x%s, closed %.2f s after the request" % (
            number, way, target, " (the visible one)" if target == app.wid else "", took)
    finally:
        app.close()


def case_close_to_first_found(ctx):
    """Each way of finding the window, a copy each at once: a close sent to the first window the
    search lists ends the program within a second. CLOSE_FOUND_ROUNDS and CLOSE_FOUND_HOGS (busy
    processes beside the copies) change the run."""
    ways = sorted(FIRST_FOUND)
    rounds = int(os.environ.get("CLOSE_FOUND_ROUNDS", "1"))
    run_rounds(ctx, copies=len(ways), rounds=rounds,
               hogs=int(os.environ.get("CLOSE_FOUND_HOGS", "0")),
               one_round=lambda c, n: found_first_round(c, ways[(n - 1) // rounds], n))


CLOSE_CASES = {
    "close_to_client_leader": case_close_to_client_leader,
    "close_to_first_found": case_close_to_first_found,
    "close_under_load": case_close_under_load,
    "close_stress": case_close_stress,
    "close_after_soak": case_close_after_soak,
    "close_after_soak_found": case_close_after_soak_found,
    "close_after_menu": case_close_after_menu,
}


# How a minimise and restore may meet the close request: the request sent while the window is
# iconic, sent right behind the restore (no wait for it), and after a restore that maps the window
# behind the window manager's back (the window manager still holds it iconic).
ICONIC_WAYS = {
    "while_iconic": (True, None),
    "behind_restore": (True, ["windowactivate"]),
    "after_bare_map": (True, ["windowmap", "--sync"]),
}


def iconic_round(ctx, way, number):
    """A route shown, the pointer elsewhere, a minimise, then the close request as `way` says; the
    program must end with status 0. Returns what _NET_WM_STATE and WM_STATE said before the
    close."""
    route = ctx.route("西朗", "白云大道北")
    app = ctx.app()
    try:
        app.start()
        s = app.session
        wid = str(app.wid)
        s.key("Escape")
        s.key("Escape")
        app.point_at(*ctx.stations["坑口"], settle=0.3)
        app.click_at(*ctx.stations["西朗"])
        app.click_at(*ctx.stations["白云大道北"])
        app.wait_result(30)
        app.point_at(*ctx.blank(route), settle=0.2)
        minimise, restore = ICONIC_WAYS[way]
        if minimise:
            s.run(["xdotool", "windowminimize", "--sync", wid], check=False)
        if restore:
            s.run(["xdotool", restore[0]] + restore[1:] + [wid], check=False)
        states = s.run(["xprop", "-id", wid, "_NET_WM_STATE", "WM_STATE"], check=False)
        s.run(["wmctrl", "-i", "-c", wid], check=False)
        try:
            status = app.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            ctx.keep("iconic_%s_%d_still_open" % (way, number), s.screenshot())
            raise CheckFailed("%s round %d: still running 5 s after the close request; before it:\n%s"
                              % (way, number, states))
        expect(status == 0, "%s round %d: status %d" % (way, number, status))
        return states
    finally:
        app.close()


def case_close_iconic(ctx):
    """Each way a minimise can meet a close request, four copies at once, twice each. Run by name."""
    faults = []
    lock = threading.Lock()

    def copy(index):
        for way in ICONIC_WAYS:
            for r in range(2):
                try:
                    iconic_round(ctx, way, index * 2 + r + 1)
                except Exception as failure:  # noqa: BLE001 - every fault is reported
                    with lock:
                        faults.append(str(failure))

    threads = [threading.Thread(target=copy, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    expect(not faults, "%d rounds failed:\n%s" % (len(faults), "\n".join(faults)))


def random_closes(ctx, seed, operations, faults, lock, tally):
    """One copy of the random close soak: `operations` random steps of the rider's kinds on one
    launch after another; every close request the window gets while idle must end it."""
    import random  # noqa: PLC0415 - only this soak draws at random
    rng = random.Random(seed)
    names = sorted(ctx.stations)
    done = 0
    while done < operations:
        app = ctx.app()
        try:
            app.start()
            s = app.session
            wid = str(app.wid)
            app.point_at(*ctx.blank(), settle=0.2)
            idle_cursor = s.cursor_fingerprint()
            history = []
            while done < operations:
                done += 1
                step = rng.choice(["hover", "hover", "click", "click", "blank", "escape", "find",
                                   "itinerary", "menu", "minimise", "close_busy", "close_idle"])
                history.append(step)
                if step == "hover":
                    app.point_at(*ctx.stations[rng.choice(names)], settle=0.1)
                elif step == "click":
                    app.click_at(*ctx.stations[rng.choice(names)])
                elif step == "blank":
                    app.click_at(*ctx.blank())
                elif step == "escape":
                    s.key("Escape")
                elif step == "find":
                    s.key("ctrl+f")
                    s.run(["xdotool", "type", "--delay", "20", rng.choice(names)], check=False)
                    s.key("Escape")
                elif step == "itinerary":
                    s.key("ctrl+i")
                elif step == "menu":
                    app.point_at(*ctx.stations[rng.choice(names)], settle=0.1)
                    s.run(["xdotool", "click", "3"], check=False)
                    time.sleep(0.2)
                    s.key("Escape")
                elif step == "minimise":
                    s.run(["xdotool", "windowminimize", "--sync", wid], check=False)
                    time.sleep(0.1)
                    s.run(["xdotool", "windowactivate", "--sync", wid], check=False)
                elif step == "close_busy":
                    # A route drawn, a close request into its drawing: refused, the program runs on.
                    app.click_at(*ctx.stations[rng.choice(names)])
                    app.click_at(*ctx.stations[rng.choice(names)])
                    # Only a close sent while the wait cursor shows falls in a drawing (a click
                    # can miss: the same station twice, a menu or the search field open).
                    drawing = s.cursor_fingerprint() != idle_cursor
                    s.run(["wmctrl", "-i", "-c", wid], check=False)
                    still = s.cursor_fingerprint() != idle_cursor
                    history[-1] = "close_busy(%s)" % ("drawing" if drawing and still else
                                                      "drawing_ended" if drawing else "idle")
                    with lock:
                        tally[history[-1]] = tally.get(history[-1], 0) + 1
                    time.sleep(0.2)
                    if not (drawing and still) and app.proc.poll() is not None:
                        break  # an idle close that was meant to fall in a drawing: it closed
                elif step == "close_idle":
                    # Escape draws the rest of any route at once, a second one leaves the map idle.
                    s.key("Escape")
                    time.sleep(0.3)
                    s.key("Escape")
                    time.sleep(0.3)
                    s.run(["wmctrl", "-i", "-c", wid], check=False)
                    try:
                        app.proc.wait(timeout=5)
                    except subprocess.TimeoutExpired:
                        ctx.keep("random_%d_%d_still_open" % (seed, done), s.screenshot())
                        with lock:
                            faults.append("seed %d, step %d: still open 5 s after an idle close; "
                                          "the steps: %s" % (seed, done, " ".join(history)))
                    break
                if app.proc.poll() is not None:
                    with lock:
                        faults.append("seed %d, step %d: ended (status %s) after: %s"
                                      % (seed, done, app.proc.returncode, " ".join(history)))
                    break
        finally:
            app.close()


def case_close_random(ctx):
    """Eight copies at once, each 150 random steps of the rider's kinds (hovers, clicks, Escape,
    the search, the itinerary, the menu, minimise and restore, close requests while drawing and
    while idle). Run by name; CLOSE_RANDOM_STEPS, CLOSE_RANDOM_SEED and CLOSE_RANDOM_HOGS (busy
    processes beside the copies) change the run."""
    steps = int(os.environ.get("CLOSE_RANDOM_STEPS", "150"))
    first = int(os.environ.get("CLOSE_RANDOM_SEED", "1"))
    hogs = int(os.environ.get("CLOSE_RANDOM_HOGS", "0"))
    faults, tally = [], {}
    lock = threading.Lock()
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(hogs)]
    try:
        threads = [threading.Thread(target=random_closes,
                                    args=(ctx, first + i, steps, faults, lock, tally))
                   for i in range(8)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for hog in busy:
            hog.kill()
            hog.wait()
    print("close requests meant for a drawing: %s" % ", ".join(
        "%s %d" % (kind, count) for kind, count in sorted(tally.items())))
    expect(not faults, "%d faults:\n%s" % (len(faults), "\n".join(faults)))


CLOSE_CASES["close_iconic"] = case_close_iconic
CLOSE_CASES["close_random"] = case_close_random
