#!/usr/bin/python3
"""Writes the list of every character the window can show, for the subset of its fonts.

  collect_characters.py [--check] SOURCE_DIR OUTPUT

Reads the texts of the built-in network file the window shows (names, line names, termini, notes), the
string literals of the sources whose texts the window shows (the engine's result text and criteria,
the window's own texts, but not the texts only screen readers read), the words of extra_words.txt beside this script (texts the window will
show that no literal holds yet), and every printable ASCII character. Comments do not count: a name in a comment is never drawn.
The output lists the characters in code point order; lines starting with "#" are comments.
With --check, writes nothing and fails when OUTPUT is not what it would write, naming the
characters that it lacks or has too many.
"""

import glob
import os
import re
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))
# Relative to the source tree; each pattern is expanded and sorted, so the list does not depend
# on the order a directory is read in.
NETWORKS = ["network/data/*.toml"]
SOURCES = ["network/*.h", "network/*.cpp", "engine/*.h", "engine/*.cpp", "window/**/*.h", "window/**/*.cpp",
           "look/*.h", "look/*.cpp"]
# Texts a screen reader reads and the window never draws: their characters need no glyphs.
NOT_DRAWN = ["window/canvas/map_accessibility.cpp"]
EXTRA_WORDS = os.path.join(HERE, "extra_words.txt")
PER_LINE = 40

# A comment, a string literal (raw or not, any prefix) or a character literal, in the order they
# start: whichever begins first wins, so quotes inside comments and slashes inside strings are
# taken for what they are. A quote after a digit separates digits (1'000), it opens no literal.
TOKEN = re.compile(r"""
    (?P<line_comment>//[^\n]*)
  | (?P<block_comment>/\*.*?\*/)
  | (?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"
  | (?:u8|u|U|L)?"(?P<string>(?:\\.|[^"\\\n])*)"
  | (?<![0-9A-Fa-f])'(?:\\[^\n]{1,9}?|[^'\\\n]{1,4})'
""", re.VERBOSE | re.DOTALL)

ESCAPE = re.compile(r"""\\(?:x([0-9A-Fa-f]+)|u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|([0-7]{1,3})|(.))""",
                    re.DOTALL)
SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    def one(m):
        hexa, u4, u8, octal, other = m.groups()
        if u4 or u8:
            return chr(int(u4 or u8, 16))
        if hexa or octal:
            return ""  # one byte of an encoding, not a character of its own
        return SIMPLE_ESCAPES.get(other, other)
    return ESCAPE.sub(one, body)


def literal_characters(text):
    found = set()
    for m in TOKEN.finditer(text):
        if m.group("raw") is not None:
            found.update(m.group("raw"))
        elif m.group("string") is not None:
            found.update(unescape(m.group("string")))
    return found


def network_characters(network):
    """The characters of the network's texts the window shows: station and line names, termini and
    the fare's notes (the legend and the network's name are drawn into the map picture, not by it)."""
    texts = [s.get("name", "") for s in network.get("station", [])]
    for line in network.get("line", []):
        texts.append(line.get("name", ""))
        texts += line.get("termini", [])
    texts += [s.get("note", "") for s in network.get("fare", {}).get("surcharge", [])]
    return set("".join(texts))


def extra_characters(path):
    found = set()
    with open(path, encoding="utf-8") as words:
        for line in words:
            if not line.startswith("#"):
                found.update(line)
    return found


def shown(character):
    """Whether a character is drawn: no control characters, no spaces but the plain one."""
    return character == " " or (character.isprintable() and not character.isspace())


def collect(source_dir):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for pattern in SOURCES:
        for path in sorted(glob.glob(os.path.join(source_dir, pattern), recursive=True)):
            if os.path.relpath(path, source_dir) in NOT_DRAWN:
                continue
            with open(path, encoding="utf-8") as source:
                characters |= literal_characters(source.read())
    for pattern in NETWORKS:
        for path in sorted(glob.glob(os.path.join(source_dir, pattern), recursive=True)):
            with open(path, "rb") as network:
                characters |= network_characters(tomllib.load(network))
    characters |= extra_characters(EXTRA_WORDS)
    return sorted(c for c in characters if shown(c))


def listing(characters):
    ascii_line = "".join(c for c in characters if c < "\x7f")
    others = [c for c in characters if c >= "\x7f"]
    lines = [
        "# Every character the window can show, %d in all, in code point order: the program's fonts"
        % len(characters),
        "# hold exactly these. Written by tools/font_subset/collect_characters.py from the built-in",
        "# network file, the sources' string literals and tools/font_subset/extra_words.txt;",
        "# regenerate with the velquon_font",
        "# target. The first line below starts with the space.",
        ascii_line,
    ]
    lines += ["".join(others[i:i + PER_LINE]) for i in range(0, len(others), PER_LINE)]
    return "\n".join(lines) + "\n"


def check(text, output):
    """Exit status 0 when the committed list is the one the sources call for."""
    try:
        with open(output, encoding="utf-8", newline="") as committed:
            current = committed.read()
    except OSError as error:
        print("%s: %s" % (output, error))
        return 1
    if current == text:
        return 0
    listed = set(c for line in current.split("\n") if not line.startswith("#") for c in line)
    wanted = set(c for line in text.split("\n") if not line.startswith("#") for c in line)
    print("%s is not the list the sources call for; run the velquon_font target." % output)
    if wanted - listed:
        print("missing: " + "".join(sorted(wanted - listed)))
    if listed - wanted:
        print("no longer shown: " + "".join(sorted(listed - wanted)))
    return 1


def main():
    arguments = sys.argv[1:]
    checking = arguments[:1] == ["--check"]
    if checking:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.exit("usage: " + __doc__.strip().splitlines()[2].strip())
    source_dir, output = arguments
    text = listing(collect(source_dir))
    if checking:
        sys.exit(check(text, output))
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
