#!/usr/bin/env python3
"""Writes a GTFS feed shaped like a large city's metro, for the window's memory soak.

    bench/window/make_metro_feed.py OUT_DIR [--routes 42] [--seed 30]

Stations stand on a grid of 30 by 24 points, squeezed toward the middle so that the centre is
dense and the edges sparse, as in a real city. Each route wanders from one edge of the city to
another, five of them through each of five hubs, and runs a local calling at every station and an
express calling at every other one and wherever three routes meet: with the default 42 routes,
about 500 stations and 84 lines. Each hub is a complex of two or three parent stations under one
name, a little apart and joined by transfers.txt rows, where 10-20 line entries meet; about 75
further transfers.txt rows are walks between nearby stations that share no line; a few names
belong to several stations far apart. The names are Latin ("W 4 St-Washington Sq", "145 St").
The feed is made up, not any real network, and the same on every run."""

import argparse
import math
import os
import random

COLUMNS, ROWS = 30, 24
STREETS = ["Broadway", "Canal", "Church", "Court", "Delancey", "Essex", "Fulton", "Grand", "Hoyt",
           "Jay", "Kingston", "Lafayette", "Myrtle", "Nassau", "Nostrand", "Prospect", "Rector",
           "Spring", "Union", "Utica", "Wall", "Whitehall", "Bergen", "Carroll", "Dekalb",
           "Franklin", "Halsey", "Kosciuszko", "Marcy", "Norwood", "Parkside", "Sutter"]
KINDS = ["St", "Av", "Sq", "Pkwy", "Blvd", "Plaza", "Rd"]
HUB_NAMES = ["Times Sq-42 St", "Grand Central-42 St", "Atlantic Av-Barclays Ctr",
             "W 4 St-Washington Sq", "Jackson Hts-Roosevelt Av"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--routes", type=int, default=42)
    parser.add_argument("--seed", type=int, default=30)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    hubs = [(7, 6), (22, 6), (15, 12), (7, 18), (22, 18)]

    def wander(a, b):
        points = [a]
        x, y = a
        while (x, y) != b:
            dx, dy = b[0] - x, b[1] - y
            if dx and (not dy or rng.random() < abs(dx) / (abs(dx) + abs(dy))):
                x += 1 if dx > 0 else -1
            else:
                y += 1 if dy > 0 else -1
            if rng.random() < 0.08:
                side = (x + rng.choice((-1, 1)), y) if dy else (x, y + rng.choice((-1, 1)))
                if 0 <= side[0] < COLUMNS and 0 <= side[1] < ROWS and side not in points:
                    x, y = side
            if (x, y) in points:
                break
            points.append((x, y))
        return points

    def edge_point():
        side = rng.randrange(4)
        if side == 0:
            return (0, rng.randrange(ROWS))
        if side == 1:
            return (COLUMNS - 1, rng.randrange(ROWS))
        if side == 2:
            return (rng.randrange(COLUMNS), 0)
        return (rng.randrange(COLUMNS), ROWS - 1)

    routes = []
    for r in range(args.routes):
        a, b = edge_point(), edge_point()
        while abs(a[0] - b[0]) + abs(a[1] - b[1]) < 20:
            b = edge_point()
        hub = hubs[r % len(hubs)] if r < 5 * len(hubs) else None
        path = wander(a, hub) + wander(hub, b)[1:] if hub else wander(a, b)
        seen = []
        for p in path:
            if p in seen:
                break
            seen.append(p)
        routes.append((seen, hub))

    calls = {}
    for path, _ in routes:
        for p in path:
            calls[p] = calls.get(p, 0) + 1
    lines = []  # (stops, hub) with stops grid points
    points = []
    for path, hub in routes:
        stops = [p for i, p in enumerate(path) if i % 2 == 0 or calls[p] > 1 or i == len(path) - 1]
        for p in stops:
            if p not in points:
                points.append(p)
        lines.append(stops)

    def place(p):
        # Squeezed toward the middle: a real city's stations are closer together downtown.
        u, v = (p[0] - COLUMNS / 2) / (COLUMNS / 2), (p[1] - ROWS / 2) / (ROWS / 2)
        u, v = math.copysign(abs(u) ** 1.4, u), math.copysign(abs(v) ** 1.4, v)
        return 40.75 - v * 0.12 + rng.uniform(-0.001, 0.001), -73.95 + u * 0.16 + rng.uniform(-0.001, 0.001)

    # A name per grid point; a few names on several stations far apart, as in a real feed.
    names, used = {}, set()
    for p in points:
        while True:
            n = "%d %s" % (rng.randrange(1, 240), rng.choice(KINDS)) if rng.random() < 0.4 else \
                "%s %s" % (rng.choice(STREETS), rng.choice(KINDS))
            if rng.random() < 0.15:
                n += "-" + rng.choice(STREETS) + " " + rng.choice(KINDS)
            if n not in used:
                break
        used.add(n)
        names[p] = n
    far = [p for p in points if p not in hubs]
    rng.shuffle(far)
    for k in range(0, 48, 3):  # sixteen names each on three stations
        for q in far[k + 1:k + 3]:
            names[q] = names[far[k]]
    for h, n in zip(hubs, HUB_NAMES):
        names[h] = n

    # Stations: one parent a grid point, but each hub split into two or three parents under the
    # hub's name, each holding some of the routes through it (a complex joined by transfers).
    station_of = {}  # (point, route) -> stop id
    stations = []  # (id, name, lat, lon)
    hub_parts = {}
    for p in points:
        lat, lon = place(p)
        if p in hubs:
            parts = 2 + hubs.index(p) % 2
            hub_parts[p] = []
            for k in range(parts):
                sid = "h%d_%d" % (hubs.index(p), k)
                stations.append((sid, names[p], lat + 0.0008 * k, lon - 0.0006 * k))
                hub_parts[p].append(sid)
        else:
            sid = "s%d" % len(stations)
            stations.append((sid, names[p], lat, lon))
            station_of[(p, None)] = sid
    for r, stops in enumerate(lines):
        for p in stops:
            if p in hub_parts:
                station_of[(p, r)] = hub_parts[p][r % len(hub_parts[p])]
            else:
                station_of[(p, r)] = station_of[(p, None)]

    os.makedirs(args.out, exist_ok=True)

    def write(name, header, rows):
        with open(os.path.join(args.out, name), "w", newline="", encoding="utf-8") as f:
            f.write(header + "\n")
            for row in rows:
                f.write(",".join('"%s"' % c if "," in str(c) else str(c) for c in row) + "\n")

    write("agency.txt", "agency_id,agency_name,agency_url,agency_timezone,agency_lang",
          [("mta", "Metro Transit", "https://metro.invalid", "America/New_York", "en")])
    stop_rows = []
    for sid, name, lat, lon in stations:
        stop_rows.append((sid, name, "%.6f" % lat, "%.6f" % lon, 1, ""))
        for d in "NS":
            stop_rows.append((sid + d, name, "%.6f" % lat, "%.6f" % lon, 0, sid))
    write("stops.txt", "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station", stop_rows)
    write("routes.txt", "route_id,route_short_name,route_long_name,route_type,route_color",
          [("R%d" % (r + 1), str(r + 1) if r < 9 else chr(ord("A") + r - 9) if r < 35 else "%dX" % r,
            "Route %d, crosstown" % (r + 1), 1, "%06X" % rng.randrange(1 << 24))
           for r in range(len(lines))])
    write("calendar.txt", "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,"
          "start_date,end_date", [("wk", 1, 1, 1, 1, 1, 1, 1, 20260101, 20261231)])

    def clock(t):
        return "%02d:%02d:%02d" % (t // 3600, t // 60 % 60, t % 60)

    trips, times = [], []
    for r, stops in enumerate(lines):
        meet = [i for i, p in enumerate(stops) if calls[p] > 2]
        express = [p for i, p in enumerate(stops) if i % 2 == 0 or i in meet or i == len(stops) - 1]
        for kind, calling in (("L", stops), ("X", express)):
            for direction in (0, 1):
                seq = calling if direction == 0 else calling[::-1]
                for k in range(3):
                    tid = "R%d_%s%d_%d" % (r + 1, kind, direction, k)
                    trips.append(("R%d" % (r + 1), "wk", tid, direction))
                    t = 6 * 3600 + k * 600 + r * 7
                    for n, p in enumerate(seq):
                        if n:
                            step = abs(p[0] - seq[n - 1][0]) + abs(p[1] - seq[n - 1][1])
                            t += 60 * step + (30 if kind == "L" else 0)
                        times.append((tid, clock(t), clock(t + 20),
                                      station_of[(p, r)] + "NS"[direction], n + 1))
                        t += 20
    write("trips.txt", "route_id,service_id,trip_id,direction_id", trips)
    write("stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence", times)

    transfers = []
    for parts in hub_parts.values():
        for a in parts:
            for b in parts:
                if a != b:
                    transfers.append((a, b, 2, 180))
    on_line = {}
    for r, stops in enumerate(lines):
        for p in stops:
            on_line.setdefault(p, set()).add(r)
    walks = []
    for (x, y) in sorted(on_line):
        for q in ((x + 1, y), (x, y + 1), (x + 1, y + 1)):
            if q in on_line and not (on_line[(x, y)] & on_line[q]) and (x, y) not in hubs and q not in hubs:
                walks.append(((x, y), q))
    rng.shuffle(walks)
    for p, q in walks[:75]:
        a, b = station_of[(p, None)], station_of[(q, None)]
        transfers += [(a, b, 2, 240), (b, a, 2, 240)]
    write("transfers.txt", "from_stop_id,to_stop_id,transfer_type,min_transfer_time", transfers)
    print("%s: %d parent stations on %d grid points, %d routes (local and express), %d transfers"
          % (args.out, len(stations), len(points), len(lines), len(transfers)))


if __name__ == "__main__":
    main()
