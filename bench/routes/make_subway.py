#!/usr/bin/env python3
"""Writes a network file shaped like a large subway, for the --routes benchmark and its tests.

    bench/routes/make_subway.py OUT.toml [--routes 42] [--seed 27] [--rider-names] [--map 988x701]

Stations stand on a grid of 30 by 24 points; each route wanders across the city from one edge to
another, five of them through each of five hubs, and runs as two lines: a local calling at every
station and an express calling at every other one, at its ends and wherever three routes meet.
Lines cross wherever they share a point, so most stations are interchanges and the hubs are
complexes where 10-20 line entries meet; about 75 walks join stations one grid step apart that no
line joins. With the default 42 routes: about 500 stations and 84 lines. With --rider-names the
stations are named as a real city's riders know them (long names of two or three parts, Latin
letters with accents, "Station 12" otherwise), and with --map the grid is drawn on a map of that
size (a feed's map is 988 by 701 pixels), for the map's benchmarks. The network is made up,
not any real one, and the same on every run."""

import argparse
import random

COLUMNS, ROWS, STEP = 30, 24, 50  # grid points and map pixels between them (a pixel is 10 m)

# Parts of made-up station names, after those of real cities with Latin letters and accents.
NAME_FIRSTS = ["Gare", "Place", "Porte", "Pont", "Parc", "Boulevard", "Avenida", "Praça", "Plaza",
               "Rua", "Calle", "Estación", "Quai", "Rond-Point", "Carrefour", "Église", "Hôtel"]
NAME_SECONDS = ["Saint-Étienne", "de la République", "Général-Leclerc", "Côte-des-Neiges",
                "Sé", "São Bento", "Alcântara", "Peñalver", "Núñez de Balboa", "Ópera",
                "des Célestins", "Fénelon", "Ménilmontant", "Jaurès", "Lumière", "Émile Zola",
                "Mairie d'Issy", "Champs-Élysées", "Señora del Pilar", "Conceição", "Brüning",
                "Goethe-Universität", "Malešice", "Kraków Główny", "Hauptbahnhof"]
NAME_THIRDS = ["", "", "", " – Université", " – Hôtel de Ville", " – Centre", " – Estação Central",
               " – Museu", " (Ligne Express)", " – Gare Routière"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--routes", type=int, default=42)
    parser.add_argument("--seed", type=int, default=27)
    parser.add_argument("--rider-names", action="store_true")
    parser.add_argument("--map", help="WIDTHxHEIGHT of the map (default: 50 pixels a grid step)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    hubs = [(7, 6), (22, 6), (15, 12), (7, 18), (22, 18)]

    def wander(a, b):
        """Grid points from a to b, a step at a time, mostly toward b."""
        points = [a]
        x, y = a
        while (x, y) != b:
            dx, dy = b[0] - x, b[1] - y
            if dx and (not dy or rng.random() < abs(dx) / (abs(dx) + abs(dy))):
                x += 1 if dx > 0 else -1
            else:
                y += 1 if dy > 0 else -1
            # Now and then a step aside, so routes do not run on straight lines only.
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
        if r < 5 * len(hubs):
            hub = hubs[r % len(hubs)]
            path = wander(a, hub) + wander(hub, b)[1:]
        else:
            path = wander(a, b)
        # A path that came back to a point it passed is cut there.
        seen = []
        for p in path:
            if p in seen:
                break
            seen.append(p)
        routes.append(seen)

    # Every other point of a route is a station; where routes meet, the point is one too.
    calls = {}
    for path in routes:
        for p in path:
            calls[p] = calls.get(p, 0) + 1
    stations = {}
    lines = []
    for path in routes:
        stops = [p for i, p in enumerate(path) if i % 2 == 0 or calls[p] > 1 or i == len(path) - 1]
        for p in stops:
            stations.setdefault(p, len(stations))
        lines.append(stops)

    width, height = COLUMNS * STEP + STEP, ROWS * STEP + STEP
    if args.map:
        width, height = (int(v) for v in args.map.split("x"))

    def position(p):
        """Map pixels of a grid point: half a step's margin round the grid, at any map size."""
        return (round((p[0] + 0.5) * width / (COLUMNS + 1)), round((p[1] + 0.5) * height / (ROWS + 1)))

    def metres(p, q):
        return (abs(p[0] - q[0]) + abs(p[1] - q[1])) * STEP * 10

    with open(args.out, "w") as f:
        f.write("# A generated subway (bench/routes/make_subway.py): %d stations, %d lines.\n"
                % (len(stations), 2 * len(lines)))
        f.write('format = 1\nname = "Generated subway"\nlanguage = "en"\n\n')
        f.write("[map]\nwidth = %d\nheight = %d\n\n" % (width, height))
        f.write('[fare]\nkind = "distance"\nbands = [{ below-metres = 4000, yuan = 2 }]\n'
                "beyond-bands-yuan = 3\nstep-metres = 5000\n\n")
        names = random.Random(args.seed + 1)
        taken = set()
        for (x, y), n in stations.items():
            name = "Station %d" % n
            while args.rider_names and name in taken | {"Station %d" % n}:
                name = "%s %s%s" % (names.choice(NAME_FIRSTS), names.choice(NAME_SECONDS),
                                    names.choice(NAME_THIRDS))
            taken.add(name)
            f.write('[[station]]\nid = "s%d"\nname = "%s"\nposition = [%d, %d]\n\n'
                    % ((n, name.replace('"', '\\"')) + position((x, y))))
        for r, stops in enumerate(lines):
            colour = "#%06x" % rng.randrange(1 << 24)
            meet = [i for i, p in enumerate(stops) if calls[p] > 2]
            express = [p for i, p in enumerate(stops) if i % 2 == 0 or i in meet or i == len(stops) - 1]
            for kind, calling in (("local", stops), ("express", express)):
                f.write('[[line]]\nid = "%d-%s"\nname = "%d %s"\ncolour = "%s"\nstops = [' % (
                    r + 1, kind, r + 1, kind.capitalize(), colour))
                cells = []
                for i, p in enumerate(calling):
                    if i + 1 == len(calling):
                        cells.append('["s%d"]' % stations[p])
                        continue
                    m = metres(p, calling[i + 1])
                    # Local trains take a minute a stop more than expresses over the same metres.
                    minutes = max(1, m // 700) + (1 if kind == "local" else 0)
                    cells.append('["s%d", %d, %d]' % (stations[p], m, minutes))
                f.write(", ".join(cells) + "]\n\n")
        # Walks between stations one grid step apart (two points) that share no line.
        on_line = {}
        for r, stops in enumerate(lines):
            for p in stops:
                on_line.setdefault(p, set()).add(r)
        walks = []
        for (x, y) in sorted(stations):
            for q in ((x + 1, y), (x, y + 1), (x + 1, y + 1)):
                if q in stations and not (on_line[(x, y)] & on_line[q]):
                    walks.append(((x, y), q))
        rng.shuffle(walks)
        for p, q in walks[:75]:
            m = metres(p, q) // 2
            f.write('[[walk]]\nbetween = ["s%d", "s%d"]\nmetres = %d\nminutes = %d\n\n'
                    % (stations[p], stations[q], m, max(2, m // 80)))
    print("%s: %d stations, %d lines, %d walks" % (args.out, len(stations), 2 * len(lines), min(75, len(walks))))


if __name__ == "__main__":
    main()
