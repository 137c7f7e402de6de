#!/usr/bin/python3
"""The content folder as the web page ships it: fonts cut down to the glyphs the game can show.

    Tools/web-content.py SOURCE TARGET [--code DIR]...

Copies SOURCE (the Content folder) to TARGET, every TrueType font subset to the characters of
the game's texts: every string of the content's JSON and text files, the characters the code's
own texts use (--code folders, C++ sources) and printable ASCII for numbers and names made at
run time. Hinting, kerning and the layout tables stay, so the glyphs that remain draw as before.
The content check fails on a text whose glyph its font lacks, so nothing shown is cut away.
Files that did not change keep their time, and TARGET holds nothing SOURCE does not.
"""

import argparse
import filecmp
import io
import json
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONT = (".ttf", ".otf")
CODE = (".cpp", ".h")


def strings(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, list):
        for v in value:
            strings(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.update(k)
            strings(v, out)


def characters(source, code_dirs):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder, _, files in os.walk(source):
        for f in files:
            p = os.path.join(folder, f)
            if f.endswith(".json"):
                with open(p, encoding="utf-8") as stream:
                    try:
                        strings(json.load(stream), chars)
                    except json.JSONDecodeError as e:
                        sys.exit(f"web-content: {p}: not JSON ({e})")
            elif f.endswith(".txt"):
                with open(p, encoding="utf-8") as stream:
                    chars.update(stream.read())
    for d in code_dirs:
        for folder, _, files in os.walk(d):
            for f in files:
                if f.endswith(CODE):
                    with open(os.path.join(folder, f), encoding="utf-8") as stream:
                        chars.update(c for c in stream.read() if ord(c) > 0x7E)
    return {c for c in chars if c.isprintable() or c == " "}


def cut(path, chars):
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and every other feature the shaper may use
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True  # a glyph still missing draws as a box, as in the whole font
    options.glyph_names = False
    options.hinting = True
    options.legacy_kern = True
    options.drop_tables = ["FFTM"]  # a font editor's timestamp, nothing a renderer reads
    font = TTFont(path, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in sorted(chars)])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as stream:
            if stream.read() == data:
                return
    with open(path, "wb") as stream:
        stream.write(data)


def stage(source, target, code_dirs):
    chars = characters(source, code_dirs)
    wanted = set()
    for folder, dirs, files in os.walk(source):
        rel = os.path.relpath(folder, source)
        os.makedirs(os.path.join(target, rel), exist_ok=True)
        wanted.add(os.path.normpath(rel))
        for f in files:
            src, dst = os.path.join(folder, f), os.path.join(target, rel, f)
            wanted.add(os.path.normpath(os.path.join(rel, f)))
            if f.lower().endswith(FONT):
                write_if_changed(dst, cut(src, chars))
            elif not (os.path.isfile(dst) and filecmp.cmp(src, dst, shallow=False)):
                shutil.copyfile(src, dst)
    for folder, dirs, files in os.walk(target, topdown=False):
        for name in files + dirs:
            p = os.path.join(folder, name)
            if os.path.normpath(os.path.relpath(p, target)) not in wanted:
                shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)
    return len(chars)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--code", action="append", default=[], help="a folder of C++ sources")
    parser.add_argument("--stamp", help="a file touched when done, for the build")
    a = parser.parse_args()
    n = stage(a.source, a.target, a.code)
    if a.stamp:
        with open(a.stamp, "w") as stream:
            stream.write(f"{n} characters\n")


if __name__ == "__main__":
    main()
