#!/usr/bin/env python3
"""The figure generator against the committed art and the guest records: drawing again must
give the committed bytes, every impostor's photo tell must really change the picture, and the
tells must sit on the impostors only."""

import runpy
import types
import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "Content", "Art")
GUESTS = os.path.join(ROOT, "Content", "Guests")

# The generator is a script, not a package: its functions are read from a run of its file.
figures = types.SimpleNamespace(**runpy.run_path(os.path.join(ROOT, "Tools", "make-figures.py"), run_name="make_figures"))


def entries():
    with open(os.path.join(ROOT, "Tools", "figures", "guests.json"), encoding="utf-8") as f:
        return json.load(f)


def record(stem):
    with open(os.path.join(GUESTS, stem + ".json"), encoding="utf-8") as f:
        return json.load(f)


class CommittedArt(unittest.TestCase):
    def test_drawing_again_gives_the_committed_files(self):
        with tempfile.TemporaryDirectory() as out:
            sys.argv = ["make-figures.py", "--out", out]
            figures.main()
            for folder in ("Guests", "Characters"):
                made = sorted(os.listdir(os.path.join(out, folder)))
                committed = sorted(os.listdir(os.path.join(ART, folder)))
                # A committed picture the generator no longer makes is drift as well.
                self.assertEqual(committed, made, folder)
                for name in made:
                    with open(os.path.join(out, folder, name), "rb") as f:
                        fresh = f.read()
                    with open(os.path.join(ART, folder, name), "rb") as f:
                        self.assertEqual(f.read(), fresh, "%s/%s differs from a fresh run: run "
                                         "python3 Tools/make-figures.py" % (folder, name))

    def test_no_two_guests_look_the_same(self):
        seen = {}
        for e in entries():
            text = figures.figure_svg(e["parts"])
            self.assertNotIn(text, seen, "%s is drawn exactly as %s" % (e["stem"], seen.get(text)))
            seen[text] = e["stem"]


class Tells(unittest.TestCase):
    def test_every_record_has_one_entry_and_uses_its_pictures(self):
        stems = [e["stem"] for e in entries()]
        records = sorted(n[:-5] for n in os.listdir(GUESTS) if n.endswith(".json"))
        self.assertEqual(sorted(stems), records)
        for stem in stems:
            r = record(stem)
            self.assertEqual(r["ViewGuest"], "asset:Art/Guests/%s.svg" % stem)
            self.assertEqual(r["View"], "asset:Art/Guests/%s-photo.svg" % stem)

    def test_impostors_carry_a_tell_and_true_guests_none(self):
        for e in entries():
            r = record(e["stem"])
            if r["IsTrue"]:
                self.assertIsNone(e["tell"], e["stem"])
                self.assertEqual(e["photo"], {}, e["stem"] + ": a true guest's photo is its figure")
            else:
                self.assertIsNotNone(e["tell"], e["stem"] + " is an impostor without a tell")
                if e["tell"]["kind"] != "photo":
                    self.assertEqual(e["photo"], {}, e["stem"] + ": a photo change with another tell")

    def test_a_photo_tell_changes_the_passport_picture(self):
        photo_tells = [e for e in entries() if e["tell"] and e["tell"]["kind"] == "photo"]
        self.assertTrue(photo_tells)
        for e in photo_tells:
            merged = figures.photo_parts(e)
            changed = [k for k in merged if merged[k] != e["parts"].get(k)]
            self.assertTrue(changed, e["stem"] + ": the photo overrides change no part")
            self.assertNotEqual(figures.photo_svg(merged), figures.photo_svg(e["parts"]),
                                e["stem"] + ": the photo overrides change nothing that is drawn")
            with open(os.path.join(ART, "Guests", e["stem"] + "-photo.svg"), encoding="utf-8") as f:
                self.assertEqual(f.read(), figures.photo_svg(merged))


class BadParts(unittest.TestCase):
    def test_unknown_parts_are_named(self):
        cases = [
            ({"hat": "cap"}, 'x: unknown part "hat"'),
            ({"head": "triangle"}, 'x: head: unknown value "triangle"'),
            ({"hair": "afro"}, 'x: hair: unknown value "afro"'),
            ({"accessories": ["glasses", "monocle"]}, 'x: accessories: unknown value "monocle"'),
        ]
        for parts, message in cases:
            self.assertEqual(figures.check_parts(parts, "x"), [message])
        self.assertEqual(figures.check_parts({"head": "cat", "accessories": ["bow"]}, "x"), [])

    def test_an_entry_with_other_keys_is_refused(self):
        problems = figures.check([{"stem": "a", "parts": {}, "photo": {}, "tell": None, "extra": 1}], [])
        self.assertEqual(problems, ["guests.json[0] a: keys must be stem, parts, photo, tell"])
        problems = figures.check([{"stem": "a", "parts": {}, "photo": {}, "tell": {"kind": "smell", "en": "x", "ru": "y"}}], [])
        self.assertEqual(problems, ["guests.json[0] a: tell needs a kind and texts in en and ru"])


if __name__ == "__main__":
    unittest.main()
