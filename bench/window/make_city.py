#!/usr/bin/env python3
"""Writes a network file of about 500 stations for the window's zoom benchmark and screenshots.

  bench/window/make_city.py OUT.toml

Ten lines across the map and nine down it, a station every 22 pixels and one where two lines
cross; the names mix Latin, accented Latin, Cyrillic and Chinese. The same file every run.
"""

import random
import sys

WIDTH, HEIGHT = 988, 701
LEFT, RIGHT, TOP, BOTTOM = 170, 840, 110, 690  # clear of the controls, the compass and the legend
ROWS, COLUMNS, SPACING = 10, 9, 21

LATIN = ["Alder", "Birch", "Cedar", "Dover", "Elm", "Fern", "Glen", "Heath", "Iris", "Juniper", "Kings",
         "Laurel", "Maple", "North", "Oak", "Park", "Quay", "River", "Stone", "Tower", "Union", "Vale",
         "West", "York"]
ACCENTED = ["Église", "Château", "Señora", "Müller", "Öresund", "Łąka", "Český", "Ærø", "Fjörður",
            "Crémieux", "Ñandú", "Şişli"]
CYRILLIC = ["Сокол", "Арбат", "Невский", "Лесная", "Заря", "Восток", "Речной", "Садовая", "Звезда",
            "Пушкин", "Мост", "Озеро"]
CJK = ["东湖", "西山", "南门", "北站", "天河", "海珠", "白云", "龙洞", "凤凰", "桃园", "梅林", "竹溪",
       "清水", "石桥", "金沙", "银河", "新城", "古塔", "花园", "松岭"]
SUFFIX = ["", " Park", " Road", " Square", " Gate", " Cross"]
COLOURS = ["#e6194b", "#3cb44b", "#4363d8", "#f58231", "#911eb4", "#42d4f4", "#f032e6", "#9a6324",
           "#469990", "#800000", "#808000", "#000075", "#a9a9a9", "#e6beff", "#ffd8b1", "#aaffc3",
           "#fabed4", "#bfef45", "#dcbeff"]


def main():
    rng = random.Random(500)
    used = set()

    def name():
        while True:
            pool = rng.choice([LATIN, LATIN, ACCENTED, CYRILLIC, CJK])
            n = rng.choice(pool) + (rng.choice(SUFFIX) if pool in (LATIN, ACCENTED) else "")
            if pool is CYRILLIC:
                n += rng.choice(["", " Парк", " Площадь"])
            if pool is CJK:
                n += rng.choice(["", "路", "站", "广场"])
            if n in used:  # the pools run out before the stations do: a second one of the name
                n += " " + str(sum(1 for u in used if u.startswith(n)) + 1)
            used.add(n)
            return n

    stations = {}  # (x, y) -> id
    order = []

    def station_at(x, y):
        key = (x, y)
        if key not in stations:
            stations[key] = "s%d" % len(stations)
            order.append((stations[key], name(), x, y))
        return stations[key]

    rows = [TOP + round(k * (BOTTOM - TOP) / (ROWS - 1)) for k in range(ROWS)]
    columns = [LEFT + round(k * (RIGHT - LEFT) / (COLUMNS - 1)) for k in range(COLUMNS)]

    def along(start, end, crossings):
        """Positions from start to end about SPACING apart, passing through every crossing."""
        points = []
        marks = [start] + [c for c in crossings if start < c < end] + [end]
        for a, b in zip(marks, marks[1:]):
            steps = max(1, round((b - a) / SPACING))
            points += [a + round(i * (b - a) / steps) for i in range(steps)]
        return points + [end]

    lines = []
    for k, y in enumerate(rows):
        stops = [station_at(x, y) for x in along(LEFT, RIGHT, columns)]
        lines.append(("a%d" % (k + 1), "Line A%d" % (k + 1), stops))
    for k, x in enumerate(columns):
        stops = [station_at(x, y) for y in along(TOP, BOTTOM, rows)]
        lines.append(("b%d" % (k + 1), "Line B%d" % (k + 1), stops))

    out = ["format = 1", 'name = "Grid City"', "[map]", "width = %d" % WIDTH, "height = %d" % HEIGHT,
           'legend-title = "Lines"', "[fare]", 'kind = "flat"', "flat-yuan = 2"]
    for sid, sname, x, y in order:
        out += ["[[station]]", 'id = "%s"' % sid, 'name = "%s"' % sname, "position = [%d, %d]" % (x, y)]
    for k, (lid, lname, stops) in enumerate(lines):
        hops = ", ".join('["%s", 600, 1]' % s for s in stops[:-1]) + ', ["%s"]' % stops[-1]
        out += ["[[line]]", 'id = "%s"' % lid, 'name = "%s"' % lname, 'colour = "%s"' % COLOURS[k],
                "stops = [%s]" % hops]
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("%d stations, %d lines" % (len(order), len(lines)), file=sys.stderr)


if __name__ == "__main__":
    main()
