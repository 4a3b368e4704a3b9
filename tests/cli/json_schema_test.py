#!/usr/bin/env python3
"""The documented JSON Schemas hold, checked by a full validator (python3-jsonschema).

1. docs/velquon-route.schema.json and docs/network-format.schema.json are valid schemas of the
   draft they name.
2. velquon-route --json answers validate: a broad sample of the built-in network's pairs under
   every criterion, and loaded networks with a walk, a fare in dollars and a complex.
3. The network files in the tree, and the documentation's examples, read as TOML, validate.
4. Documents that break either contract are refused: one table per schema.

Usage: json_schema_test.py --route-cli PATH --source-dir DIR
"""

import argparse
import concurrent.futures
import copy
import datetime
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import tomllib

import jsonschema

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def validator(path):
    schema = json.loads(path.read_text(encoding="utf-8"))
    cls = jsonschema.validators.validator_for(schema)
    if cls is not jsonschema.Draft202012Validator:
        fail(f"{path.name}: names {schema.get('$schema')}, not draft 2020-12")
    try:
        cls.check_schema(schema)
    except jsonschema.SchemaError as error:
        fail(f"{path.name} is not a valid schema: {error.message} at {list(error.absolute_path)}")
    return cls(schema)


def findings(check, document):
    return [f"{'/'.join(map(str, e.absolute_path)) or '$'}: {e.message}" for e in check.iter_errors(document)]


def expect_valid(check, document, what):
    found = findings(check, document)
    if found:
        fail(f"{what} does not validate: {found[0]}")


def expect_refused(check, document, what):
    if not findings(check, document):
        fail(f"{what} validates, but should be refused")


class Route:
    def __init__(self, program):
        self.program = program

    def json(self, *arguments):
        run = subprocess.run([self.program, "--json", *arguments], capture_output=True, text=True, check=False)
        if run.returncode != 0:
            raise RuntimeError(f"velquon-route --json {' '.join(arguments)}: exit status {run.returncode}: {run.stderr}")
        return json.loads(run.stdout)

    def station_keys(self):
        run = subprocess.run([self.program, "--stations"], capture_output=True, text=True, check=True)
        return [row.split("\t")[1] for row in run.stdout.splitlines()[1:]]


CRITERIA = ["distance", "time", "transfers", "stops"]

# Two lines of the built-in network's names meeting at a complex: line 1 stops at the station's
# own platform, line 2 at a platform of its own, three minutes' change apart.
COMPLEX_NETWORK = """format = 1
name = "Complex"

[map]
width = 300
height = 300

[fare]
kind = "flat"
flat-yuan = 2

[[station]]
id = "w"
name = "西"
position = [10, 150]

[[station]]
id = "hub"
name = "中"
position = [150, 150]
platforms = [{ id = "hub-2", lines = ["2"] }]
changes = [{ between = ["hub", "hub-2"], minutes = 3 }]

[[station]]
id = "s"
name = "南"
position = [150, 290]

[[line]]
id = "1"
name = "1号线"
colour = "#ff0000"
stops = [["w", 1000, 2], ["hub"]]

[[line]]
id = "2"
name = "2号线"
colour = "#0000ff"
stops = [["hub", 1000, 2], ["s"]]
"""

DOLLAR_FARE = ("kind = \"distance\"\ncurrency = \"USD\"\nbands = [{ below-metres = 4100, amount = 2.75 }, "
               "{ below-metres = 9000, amount = 3.25 }]\nbeyond-bands-amount = 4\n")
YUAN_FARE = ("kind = \"distance\"\nbands = [{ below-metres = 4100, yuan = 2 }, { below-metres = 9000, "
             "yuan = 3 }]\nbeyond-bands-yuan = 4\n")


def set_at(path, value):
    def change(document):
        target = document
        for step in path[:-1]:
            target = target[step]
        target[path[-1]] = value
    return change


def remove(key):
    return lambda document: document.pop(key)


# Answers that break the contract: what is wrong, where, and the change to a valid answer.
BROKEN_ANSWERS = [
    ("criterion by its old name", set_at(["criterion"], "Milage")),
    ("no legs", remove("legs")),
    ("a line key kept", set_at(["route", 0, "lineKey"], 300)),
    ("fare as text", set_at(["fareParts", "totalYuan"], "2")),
    ("a point key without parentheses", set_at(["start", "key"], "640,340")),
    ("CR LF in the result text", set_at(["resultText"], "票价： 2 元\r\n")),
    ("a line without a name", set_at(["legs", 0, "line"], "")),
    ("a direction without its word", set_at(["legs", 0, "direction"], "番禺广场")),
]

# Network files of another shape: a text of the documentation's example and what replaces it.
BROKEN_NETWORKS = [
    ('colour = "#ff0000"', 'color = "#ff0000"'),
    ("format = 1", "format = 2"),
    ('kind = "flat"', 'kind = "free"'),
    ('reading = "hub"', 'reading = "Hub"'),
    ("flat-yuan = 2", "flat-yuan = -2"),
]


def as_json(document):
    """The TOML document as JSON holds it: a date is its text, YYYY-MM-DD."""
    if isinstance(document, dict):
        return {key: as_json(value) for key, value in document.items()}
    if isinstance(document, list):
        return [as_json(value) for value in document]
    if isinstance(document, datetime.date):
        return document.isoformat()
    return document


def read_toml(text):
    return as_json(tomllib.loads(text))


def fenced_blocks(page, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```$", page, flags=re.S | re.M)


def check_answers(route, check, source, scratch):
    # Every third ordered pair of the built-in network, the criteria in turn: about 5000 answers.
    keys = route.station_keys()
    pairs = [(a, b) for a in keys for b in keys if a != b]
    sample = [(a, b, CRITERIA[i % len(CRITERIA)]) for i, (a, b) in enumerate(pairs[::3])]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        answers = pool.map(lambda case: (case, route.json(case[0], case[1], "--by", case[2])), sample)
        for (start, destination, criterion), answer in answers:
            found = findings(check, answer)
            if found:
                fail(f"{start} {destination} --by {criterion}: {found[0]}")
                break
    print(f"{len(sample)} answers of the built-in network checked")

    answer = route.json("石牌桥", "林和西")
    expect_valid(check, answer, "石牌桥 林和西")
    for what, change in BROKEN_ANSWERS:
        document = copy.deepcopy(answer)
        change(document)
        expect_refused(check, document, what)

    # The answer's language and a loaded network's own line names are the answer's to give.
    expect_valid(check, route.json("--lang", "en", "石牌桥", "林和西"), "an English answer")
    english = source / "tests" / "data" / "english-network.toml"
    expect_valid(check, route.json("--network", str(english), "North Gate", "South Pier"),
                 "an English network's answer")

    walks = source / "tests" / "data" / "walk-between-lines.toml"
    answer = route.json("--network", str(walks), "Aston", "Firth")
    if answer["legs"][1].get("kind") != "walk":
        fail("Aston Firth on walk-between-lines.toml does not walk")
    expect_valid(check, answer, "an answer that walks")
    answer["legs"][1]["line"] = "1号线"
    expect_refused(check, answer, "a walk leg that names a line")

    text = walks.read_text(encoding="utf-8")
    if YUAN_FARE not in text:
        fail("walk-between-lines.toml has not the fare this check changes to dollars")
    dollars = scratch / "walk-between-lines-in-dollars.toml"
    dollars.write_text(text.replace(YUAN_FARE, DOLLAR_FARE), encoding="utf-8")
    answer = route.json("--network", str(dollars), "Aston", "Firth")
    expect_valid(check, answer, "an answer in dollars")
    answer["currency"] = "usd"
    expect_refused(check, answer, "a currency not in capitals")

    # Each timed query's answer on the small timetable feed: a ride, a walk alone, a summer time
    # offset, the last journey, the next departures; a time without its offset is refused.
    feed = source / "tests" / "data" / "gtfs-timetable"
    for ask in [["--at", "2027-01-04 08:00", "Alpha", "Charlie"],
                ["--at", "2027-01-04 08:00", "Alpha", "Echo"],
                ["--arrive-by", "2027-07-05 09:00", "Alpha", "Charlie"],
                ["--at", "2027-01-04 10:00", "--last", "Alpha", "Bravo"],
                ["--at", "2027-01-04 08:00", "--next", "3", "Alpha", "Charlie"]]:
        expect_valid(check, route.json("--network", str(feed), *ask), " ".join(ask))
    answer = route.json("--network", str(feed), "--arrive-by", "2027-07-05 09:00", "Alpha", "Charlie")
    answer["journeys"][0]["arrives"] = "2027-07-05T08:57:00"
    expect_refused(check, answer, "a timed answer's time without its offset")

    complex_file = scratch / "complex.toml"
    complex_file.write_text(COMPLEX_NETWORK, encoding="utf-8")
    for start, destination in [("西", "南"), ("南", "西"), ("西", "中"), ("中", "南")]:
        expect_valid(check, route.json("--network", str(complex_file), start, destination),
                     f"{start} {destination} through a complex")


def check_network_files(check, source):
    files = sorted((source / "network" / "data").glob("*.toml")) + sorted((source / "tests" / "data").glob("*.toml"))
    for path in files:
        expect_valid(check, read_toml(path.read_text(encoding="utf-8")), str(path.relative_to(source)))

    page = (source / "docs" / "network-format.md").read_text(encoding="utf-8")
    blocks = fenced_blocks(page, "toml")
    example = blocks[0]
    expect_valid(check, read_toml(example), "the documented example")

    # The page's complex and its fare in dollars, each put into the example.
    complex_block = next(b for b in blocks if b.startswith('[[station]]\nid = "127"'))
    with_complex = example.replace("[[station]]", complex_block + "\n[[station]]", 1)
    expect_valid(check, read_toml(with_complex), "the documented example with the documented complex")
    expect_refused(check, read_toml(with_complex.replace(', lines = ["7"]', "", 1)),
                   "a platform without its lines")
    dollar_block = next(b for b in blocks if b.startswith("[fare]\n") and "currency" in b)
    with_dollars = example.replace('[fare]\nkind = "flat"\nflat-yuan = 2\n', dollar_block, 1)
    expect_valid(check, read_toml(with_dollars), "the documented example with the documented fare in dollars")

    # The page's written timetable, with its time zone, after the example.
    timetable_block = next(b for b in blocks if b.startswith('time-zone = '))
    zone, rest = timetable_block.split("\n", 1)
    with_timetable = example.replace("[map]", zone + "\n\n[map]", 1) + "\n" + rest
    expect_valid(check, read_toml(with_timetable), "the documented example with the documented timetable")
    for text, replacement in [('every = 15', 'every = 0'), ('from = "06:30"', 'from = "6h30"'),
                              ('"sat", "sun"', '"sat", "sunday"'), ('id = "weekend"', 'name = "weekend"')]:
        expect_refused(check, read_toml(with_timetable.replace(text, replacement, 1)), replacement)
    expect_refused(check, read_toml(with_timetable.replace(
        "[[timetable.service]]", '[timetable]\nfile = "x.timetable.zip"\n\n[[timetable.service]]', 1)),
        "a timetable both converted and written")

    for text, replacement in BROKEN_NETWORKS:
        if text not in example:
            fail(f"the documented example has no {text}")
            continue
        expect_refused(check, read_toml(example.replace(text, replacement, 1)), replacement)
    print(f"{len(files)} network files and the documented examples checked")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--route-cli", required=True)
    parser.add_argument("--source-dir", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    docs = arguments.source_dir / "docs"

    answers = validator(docs / "velquon-route.schema.json")
    networks = validator(docs / "network-format.schema.json")
    with tempfile.TemporaryDirectory() as scratch:
        check_answers(Route(arguments.route_cli), answers, arguments.source_dir, pathlib.Path(scratch))
    check_network_files(networks, arguments.source_dir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
