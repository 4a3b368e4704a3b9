#!/usr/bin/python3
"""Cuts the program's fonts out of the Debian-packaged Noto CJK fonts and writes their licence.

  subset_fonts.py CHARACTERS OUTPUT_DIR

CHARACTERS is the list collect_characters.py writes. For each face below, takes the Simplified
Chinese face of the collection, keeps the glyphs of those characters (with their hinting and the
layout features horizontal text is shaped with), names it after the program so that it can never
be taken for the installed font it comes from, and writes it to OUTPUT_DIR as OpenType (CFF).
Then writes OFL.txt there: the copyright of each face and the SIL Open Font License they are under,
as the package states it. Rerun on the same packages, the output is the same to the byte: nothing
takes the time of day (the faces keep the source's creation and modification dates).

Runs with the system's Python, where python3-fonttools installs fontTools (Debian: fonttools).
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

NOTO = "/usr/share/fonts/opentype/noto"
DEBIAN_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"

# (source collection, face family in it, output file, family, style, PostScript name)
FACES = [
    ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", "VelquonSans-Regular.otf",
     "Velquon Sans", "Regular", "VelquonSans-Regular"),
    ("NotoSerifCJK-Bold.ttc", "Noto Serif CJK SC", "VelquonSerif-Bold.otf",
     "Velquon Serif", "Bold", "VelquonSerif-Bold"),
]

# What a face keeps of its name table: the copyright, the names rewritten below, the version, and
# the licence and its address.
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 13, 14]

# Only what shapes horizontal text by default. Left out: 'locl', which would change the forms of
# the ideographs with the language of the rider's locale (the layout is to be the same
# everywhere); the vertical forms and metrics; the fraction features, for no text has fractions.
LAYOUT_FEATURES = ["ccmp", "liga", "mark", "mkmk", "rlig", "rvrn", "calt", "clig", "curs", "kern",
                   "rclt"]
DROPPED_TABLES = ["VORG", "vhea", "vmtx"]


def read_characters(path):
    characters = set()
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if not line.startswith("#"):
                characters.update(line.rstrip("\n"))
    return characters


def face_number(collection_path, family):
    """The index in the collection of the face whose family name is `family`."""
    collection = TTCollection(collection_path, lazy=True)
    for number, face in enumerate(collection.fonts):
        if face["name"].getDebugName(1) == family:
            return number
    raise SystemExit("subset_fonts.py: no face %s in %s" % (family, collection_path))


def options(number):
    chosen = subset.Options()
    chosen.font_number = number
    chosen.layout_features = LAYOUT_FEATURES
    chosen.drop_tables += DROPPED_TABLES
    chosen.name_IDs = KEPT_NAMES
    chosen.hinting = True  # the hinted outlines draw the same pixels as the installed font
    chosen.recalc_timestamp = False
    chosen.notdef_outline = True  # a missing glyph shows as the font's own box, not as nothing
    return chosen


def rename(font, family, style, postscript, source_family, version):
    name = font["name"]
    unique = "%s;%s;subset of %s" % (version, postscript, source_family)
    for name_id, text in ((1, family), (2, style), (3, unique), (4, family if style == "Regular"
                                                                  else family + " " + style),
                          (6, postscript)):
        name.setName(text, name_id, 3, 1, 0x409)
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff[postscript]
    top.FamilyName = family
    top.FullName = name.getDebugName(4)
    if hasattr(top, "CIDFontName"):
        top.CIDFontName = postscript


def make_face(collection, source_family, output, family, style, postscript, characters):
    source = os.path.join(NOTO, collection)
    chosen = options(face_number(source, source_family))
    font = subset.load_font(source, chosen)
    version = font["name"].getDebugName(3).split(";")[0]
    subsetter = subset.Subsetter(chosen)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    missing = sorted(c for c in characters if ord(c) not in font.getBestCmap())
    if missing:
        raise SystemExit("subset_fonts.py: %s has no glyph for %s" % (source_family, "".join(missing)))
    rename(font, family, style, postscript, source_family, version)
    subset.save_font(font, output, chosen)
    return font["name"].getDebugName(0)


def licence_text():
    """The SIL Open Font License as the package's copyright file states it: the indented lines
    under the stand-alone "License: SIL-1.1" paragraph (the one in "Files: *" only names it)."""
    lines, inside = [], False
    with open(DEBIAN_COPYRIGHT, encoding="utf-8") as copyright_file:
        for line in copyright_file:
            if line.rstrip("\n") == "License: SIL-1.1":
                inside = True
                continue
            if inside and line.startswith(" "):
                text = line[1:].rstrip("\n")
                lines.append("" if text == "." else text)
            elif inside:
                inside = False
                if lines:
                    break
    if not lines:
        raise SystemExit("subset_fonts.py: no SIL-1.1 licence in " + DEBIAN_COPYRIGHT)
    return "\n".join(lines).strip("\n") + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: " + __doc__.strip().splitlines()[2].strip())
    characters = read_characters(sys.argv[1])
    output_dir = sys.argv[2]
    notices = []
    for collection, source_family, output, family, style, postscript in FACES:
        copyright_line = make_face(collection, source_family, os.path.join(output_dir, output), family,
                                   style, postscript, characters)
        notices.append("%s, \"%s\" %s: a subset of %s,\n  from %s of the Debian package fonts-noto-cjk.\n"
                       "  %s\n" % (output, family, style, source_family, collection, copyright_line))
    with open(os.path.join(output_dir, "OFL.txt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("The fonts compiled into velquon\n\n")
        out.write("\n".join(notices))
        out.write("\nThey are renamed, so that they are never taken for the installed fonts they come from,\n"
                  "and are licensed under the SIL Open Font License, Version 1.1:\n\n")
        out.write(licence_text())


if __name__ == "__main__":
    main()
