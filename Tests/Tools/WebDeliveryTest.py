#!/usr/bin/python3
"""The web folder's packer (Tools/package-web.py) and the content it ships (Tools/web-content.py).

A browser keeps a hashed file forever, so a file that names another must change its own name
whenever that one changes, or an old page would load new data. The shipped fonts are cut down
to the texts' characters: every glyph a text needs must stay exactly as drawn, and a new
character in a text must come back at the next build.
"""

import brotli
import gzip
import importlib.util
import json
import os
import re
import shutil
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(ROOT, "Tools", file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


package = load("package_web", "package-web.py")
content = load("web_content", "web-content.py")
from fontTools.ttLib import TTFont  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode())


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Packing(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.src = os.path.join(self.dir, "App")
        self.out = os.path.join(self.dir, "site")
        write(f"{self.src}/index.html", '<script src="game.js"></script><link rel="manifest" href="manifest.webmanifest">')
        write(f"{self.src}/guestlist.html", "the same page under the build's name")
        write(f"{self.src}/game.js", 'fetch("game.wasm"); fetch("game.data"); var n="game.data.js";')
        write(f"{self.src}/game.wasm", b"\0asm wasm bytes")
        write(f"{self.src}/game.data", b"data bytes")
        write(f"{self.src}/manifest.webmanifest", '{"icons": [{"src": "icon-192.png"}]}')
        write(f"{self.src}/icon-192.png", b"\x89PNG icon")
        write(f"{self.src}/sw.js", "const packed = __PACKAGED_FILES__; caches.open(packed.version);")
        write(f"{self.src}/libgame.a", b"not shipped")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def pack(self):
        manifest = package.pack(self.src, self.out)
        return manifest, {n: read(os.path.join(self.out, n)) for n in os.listdir(self.out)}

    def named(self, files, stem, ext):
        found = [n for n in files if re.fullmatch(re.escape(stem) + r"\.[0-9a-f]{12}\." + ext, n)]
        self.assertEqual(len(found), 1, f"{stem}.{ext} in {sorted(files)}")
        return found[0]

    def test_names_carry_hashes_and_every_reference_follows(self):
        manifest, files = self.pack()
        js, wasm, data = self.named(files, "game", "js"), self.named(files, "game", "wasm"), self.named(files, "game", "data")
        icon = self.named(files, "icon-192", "png")
        self.assertIn(f'src="{js}"'.encode(), files["index.html"])
        self.assertIn(f'fetch("{wasm}"); fetch("{data}")'.encode(), files[js])
        # A longer name that merely starts like a packed one is left alone.
        self.assertIn(b'"game.data.js"', files[js])
        self.assertIn(f'"src": "{icon}"'.encode(), files["manifest.webmanifest"])
        self.assertNotIn("guestlist.html", files)
        self.assertNotIn("libgame.a", files)
        self.assertEqual(manifest["files"][:2], ["./", "index.html"])
        self.assertEqual(set(manifest["files"]), {"./", "index.html", "manifest.webmanifest", js, wasm, data, icon})
        self.assertEqual(json.loads(files["files.json"]), manifest)
        for n in manifest["files"][1:]:
            self.assertEqual(manifest["bytes"][n], {"raw": len(files[n]), "gzip": len(files[n + ".gz"]),
                                                    "br": len(files[n + ".br"])}, n)
        self.assertIn(json.dumps(manifest).encode(), files["sw.js"])

    def test_every_file_has_its_compressed_copies(self):
        _, files = self.pack()
        plain = [n for n in files if not n.endswith((".br", ".gz"))]
        for n in plain:
            self.assertEqual(gzip.decompress(files[n + ".gz"]), files[n], n)
            self.assertEqual(brotli.decompress(files[n + ".br"]), files[n], n)
        self.assertEqual(len(files), 3 * len(plain))

    def test_a_changed_file_renames_every_file_that_names_it(self):
        first, before = self.pack()
        again, same = self.pack()
        self.assertEqual(before, same, "the same build packs to other bytes")
        write(f"{self.src}/game.wasm", b"\0asm new wasm bytes")
        second, after = self.pack()
        self.assertNotEqual(self.named(before, "game", "wasm"), self.named(after, "game", "wasm"))
        self.assertNotEqual(self.named(before, "game", "js"), self.named(after, "game", "js"))
        self.assertEqual(self.named(before, "game", "data"), self.named(after, "game", "data"))
        self.assertNotEqual(before["index.html"], after["index.html"])
        self.assertNotEqual(first["version"], second["version"])
        self.assertNotEqual(before["sw.js"], after["sw.js"])

    def test_files_naming_each_other_in_a_circle_are_refused(self):
        write(f"{self.src}/a.js", 'load("b.js")')
        write(f"{self.src}/b.js", 'load("a.js")')
        with self.assertRaises(SystemExit) as e:
            package.pack(self.src, self.out)
        self.assertIn("circle", str(e.exception))


class Fonts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.staged = os.path.join(self.dir, "content")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_shipped_fonts_keep_every_glyph_the_texts_use_as_drawn(self):
        source = os.path.join(ROOT, "Content")
        code = [os.path.join(ROOT, d) for d in ("Scripts", "Engine", "App")]
        content.stage(source, self.staged, code)
        chars = content.characters(source, code)
        fonts = [f for f in os.listdir(os.path.join(source, "Fonts")) if f.endswith(".ttf")]
        self.assertTrue(fonts)
        for name in fonts:
            whole = TTFont(os.path.join(source, "Fonts", name))
            cut = TTFont(os.path.join(self.staged, "Fonts", name))
            self.assertLess(os.path.getsize(os.path.join(self.staged, "Fonts", name)),
                            os.path.getsize(os.path.join(source, "Fonts", name)) / 4, name)
            wc, cc = whole.getBestCmap(), cut.getBestCmap()
            for c in chars:
                self.assertEqual(ord(c) in cc, ord(c) in wc, f"{name}: U+{ord(c):04X}")
                if ord(c) not in wc:
                    continue
                a, b = wc[ord(c)], cc[ord(c)]
                self.assertEqual(whole["hmtx"][a], cut["hmtx"][b], f"{name}: U+{ord(c):04X} metrics")
                ga, gb = whole["glyf"][a], cut["glyf"][b]
                ca, cb = ga.getCoordinates(whole["glyf"]), gb.getCoordinates(cut["glyf"])
                self.assertEqual(list(ca[0]), list(cb[0]), f"{name}: U+{ord(c):04X} outline")
                self.assertEqual(
                    ga.program.getBytecode() if hasattr(ga, "program") else b"",
                    gb.program.getBytecode() if hasattr(gb, "program") else b"",
                    f"{name}: U+{ord(c):04X} hinting",
                )
            # The web's text library kerns by the legacy table: every pair of the texts' letters keeps its value.
            ka, kb = whole["kern"].kernTables[0].kernTable, cut["kern"].kernTables[0].kernTable
            drawn = [c for c in chars if ord(c) in wc]
            for x in drawn:
                for y in drawn:
                    self.assertEqual(ka.get((wc[ord(x)], wc[ord(y)]), 0), kb.get((cc[ord(x)], cc[ord(y)]), 0),
                                     f"{name}: kerning of {x}{y}")
            for outside in ("Ω", "ж" if "ж" not in chars else "Ж"):
                if outside not in chars:
                    self.assertNotIn(ord(outside), cc, f"{name}: {outside} is in no text and still shipped")

    def test_a_new_character_in_a_text_is_shipped_at_the_next_staging(self):
        source = os.path.join(self.dir, "Content")
        write(f"{source}/Fonts/Sans.ttf", read(os.path.join(ROOT, "Tests/Fixtures/UI/Fonts/DejaVuSans.ttf")))
        write(f"{source}/Scenes/0.json", json.dumps({"text": "Hello"}))
        write(f"{source}/Art/a.svg", "<svg/>")
        content.stage(source, self.staged, [])
        self.assertNotIn(ord("Ω"), TTFont(f"{self.staged}/Fonts/Sans.ttf").getBestCmap())
        self.assertEqual(read(f"{self.staged}/Art/a.svg"), b"<svg/>")
        write(f"{source}/Scenes/0.json", json.dumps({"text": "Hello Ω"}))
        os.remove(f"{source}/Art/a.svg")
        content.stage(source, self.staged, [])
        self.assertIn(ord("Ω"), TTFont(f"{self.staged}/Fonts/Sans.ttf").getBestCmap())
        self.assertFalse(os.path.exists(f"{self.staged}/Art/a.svg"), "a removed file is still shipped")


if __name__ == "__main__":
    unittest.main()
