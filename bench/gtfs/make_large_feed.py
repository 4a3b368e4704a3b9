#!/usr/bin/env python3
"""Writes a large GTFS feed for the import benchmark: a metro of about 500 stations on 24 routes,
each with a local, an express, a short turn and a branch, trips every 90 seconds each way from
05:00 to past midnight, and stop_times of about 40 MB with shape_dist_traveled.

    bench/gtfs/make_large_feed.py OUT_DIR [--megabytes 40]

The feed is made up (a grid of lines over a city of 30 km), not any real network; it is the same
on every run."""

import argparse
import math
import os
import random


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--megabytes", type=float, default=40)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(18)

    routes = 24
    per_route = 22
    stations = []  # (id, name, lat, lon)
    route_stations = []
    shared = {}
    for r in range(routes):
        angle = math.pi * r / routes
        ids = []
        for k in range(per_route):
            t = (k - per_route / 2) / per_route
            lat = 23.1 + 0.14 * t * math.sin(angle) + 0.01 * math.sin(r + k)
            lon = 113.3 + 0.14 * t * math.cos(angle) + 0.01 * math.cos(r * k)
            # Every line passes the centre; the middle station of each is one shared interchange.
            key = "centre" if k == per_route // 2 else f"s{r}_{k}"
            if key not in shared:
                shared[key] = len(stations)
                stations.append((key, f"Station {len(stations)}", lat, lon))
            ids.append(shared[key])
        # A branch of three stations of its own leaves the line after its middle.
        for j in range(3):
            branch = len(stations)
            stations.append((f"b{r}_{j}", f"Station {branch}", lat + 0.01 * (j + 1), lon - 0.01 * (j + 1)))
        route_stations.append((ids, [len(stations) - 3, len(stations) - 2, len(stations) - 1]))

    def dist(a, b):
        la, lo = stations[a][2], stations[a][3]
        dl = (stations[b][2] - la) * 111195
        do = (stations[b][3] - lo) * 111195 * math.cos(math.radians(la))
        return math.hypot(dl, do) * 1.15

    def clock(t):
        return f"{t // 3600:02d}:{t // 60 % 60:02d}:{t % 60:02d}"

    with open(os.path.join(args.out, "agency.txt"), "w", newline="") as f:
        f.write("agency_id,agency_name,agency_url,agency_timezone,agency_lang\n")
        f.write("big,Big Metro,https://big.invalid,Etc/UTC,en\n")
    with open(os.path.join(args.out, "stops.txt"), "w", newline="") as f:
        f.write("stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n")
        for sid, name, lat, lon in stations:
            f.write(f"{sid},{name},{lat:.6f},{lon:.6f},1,\n")
            f.write(f"{sid}:p,{name},{lat:.6f},{lon:.6f},0,{sid}\n")
    with open(os.path.join(args.out, "routes.txt"), "w", newline="") as f:
        f.write("route_id,route_short_name,route_long_name,route_type,route_color\n")
        for r in range(routes):
            f.write(f"r{r},{r + 1},\"Line {r + 1}, the {r + 1}th\",1,{rng.randrange(1 << 24):06X}\n")
        f.write("bus,B1,Bus,3,FFFFFF\n")
    with open(os.path.join(args.out, "calendar.txt"), "w", newline="") as f:
        f.write("service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n")
        f.write("d,1,1,1,1,1,1,1,20260101,20261231\n")

    def patterns(line):
        ids, branch = line
        n = len(ids)
        express = ids[::2] if (n - 1) % 2 == 0 else ids[::2] + [ids[-1]]
        # The local, the express, a short turn (which folds into the local) and the branch.
        return [ids, express, ids[3:n - 3], ids[: n // 2 + 1] + branch]

    target = args.megabytes * 1e6
    written = 0
    trips = open(os.path.join(args.out, "trips.txt"), "w", newline="")
    times = open(os.path.join(args.out, "stop_times.txt"), "w", newline="")
    trips.write("route_id,service_id,trip_id,direction_id\n")
    times.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n")
    trip = 0
    start = 5 * 3600
    while written < target:
        for r in range(routes):
            for p, pattern in enumerate(patterns(route_stations[r])):
                for direction in (0, 1):
                    seq = pattern if direction == 0 else pattern[::-1]
                    tid = f"t{trip}"
                    trip += 1
                    trips.write(f"r{r},d,{tid},{direction}\n")
                    t = start + rng.randrange(60)
                    d = 0.0
                    rows = []
                    for k, s in enumerate(seq):
                        if k > 0:
                            hop = dist(seq[k - 1], s)
                            d += hop
                            t += int(hop / 11) + rng.randrange(-10, 11) + 30
                        arrival = clock(t)
                        t += 20  # the dwell
                        rows.append(f"{tid},{arrival},{clock(t)},{stations[s][0]}:p,{k + 1},{d:.1f}\n")
                    text = "".join(rows)
                    times.write(text)
                    written += len(text)
        start += 90
        if start > 25 * 3600:
            start = 5 * 3600 + rng.randrange(90)
    trips.close()
    times.close()
    print(f"{args.out}: {len(stations)} stations, {trip} trips, {written / 1e6:.1f} MB of stop_times")


if __name__ == "__main__":
    main()
