"""The autoplay bot: its decisions, and whole runs of the real game (when a game binary is given
in GUESTLIST_BINARY)."""

import json
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "Tools", "autoplay"))

import bot  # noqa: E402

TOOL = os.path.join(ROOT, "Tools", "guestlist-autoplay")
GAME = os.environ.get("GUESTLIST_BINARY")

PRICES = {"charge_price": 10, "treat_price": {"Candy": 2, "Cake": 4}}


def desk(money=20, charges=1, candy=1, cake=1):
    return {"money": money, "charges": charges, "stock": {"Candy": candy, "Cake": cake}, **PRICES}


def guest(is_true, treats=(), stem="g"):
    return {"stem": stem, "is_true": is_true, "treats": list(treats)}


class Decisions(unittest.TestCase):
    def test_taps_by_strategy_guest_and_treat(self):
        # strategy, guest is true, treats asked, belief, scan seen, desk -> taps
        cases = [
            ("perfect", True, [], True, None, desk(), ["let-in"]),
            ("perfect", True, ["Candy"], True, None, desk(), ["serve:Candy", "let-in"]),
            ("perfect", True, ["Candy", "Cake"], True, None, desk(),
             ["serve:Candy", "serve:Cake", "let-in"]),
            ("perfect", True, ["Cake"], True, None, desk(cake=0), ["buy:Cake", "serve:Cake", "let-in"]),
            ("perfect", False, ["Candy"], False, None, desk(), ["turn-away"]),
            # out of cake and of money: the guest still goes in, the treat is missed
            ("perfect", True, ["Cake"], True, None, desk(money=3, cake=0), ["let-in"]),
            ("careless", False, ["Candy"], True, None, desk(), ["let-in"]),
            ("careless", True, ["Candy"], True, None, desk(), ["let-in"]),
            # careful: unsure means a scan, a bought charge, or (without money) turning away
            ("careful", True, ["Candy"], None, None, desk(), ["scan"]),
            ("careful", True, [], None, None, desk(charges=0), ["buy-charge", "scan"]),
            ("careful", False, [], None, None, desk(money=9, charges=0), ["turn-away"]),
            ("careful-ads", False, [], None, None, desk(money=9, charges=0), ["ad-scan"]),
            ("careful", True, ["Candy"], None, True, desk(), ["serve:Candy", "let-in"]),
            ("careful", False, ["Candy"], None, False, desk(), ["turn-away"]),
            ("careful", False, [], False, None, desk(), ["turn-away"]),
            ("careful-ads", True, ["Candy"], None, True, desk(money=0, candy=0),
             ["ad-treat:Candy", "serve:Candy", "let-in"]),
            # never-scan trusts a passport without a noticed tell
            ("never-scan", False, [], None, None, desk(), ["let-in"]),
            ("never-scan", False, [], False, None, desk(), ["turn-away"]),
        ]
        for strategy, is_true, treats, belief, scan, d, taps in cases:
            with self.subTest(strategy=strategy, is_true=is_true, treats=treats, belief=belief, scan=scan):
                self.assertEqual(bot.decide(strategy, guest(is_true, treats), belief, scan, d,
                                            random.Random(1)), taps)

    def test_judging_from_what_a_player_knows(self):
        tells = {"fake": {"kind": "card", "en": "the card is from another city"}, "real": None}
        rng = random.Random(3)
        self.assertIs(bot.judge("perfect", guest(False, stem="fake"), {}, tells, rng), False)
        self.assertIs(bot.judge("careless", guest(False, stem="fake"), {}, tells, rng), True)
        # a guest without a tell leaves the careful player unsure; one it has scanned is known
        self.assertIsNone(bot.judge("careful", guest(True, stem="real"), {}, tells, rng))
        self.assertIs(bot.judge("careful", guest(True, stem="real"), {"real": True}, tells, rng), True)
        # a documented tell is noticed most of the time, not always
        seen = [bot.judge("careful", guest(False, stem="fake"), {}, tells, random.Random(s))
                for s in range(200)]
        self.assertGreater(seen.count(False), 120)
        self.assertGreater(seen.count(None), 5)
        self.assertNotIn(True, seen)

    def test_tells_file_is_optional(self):
        self.assertEqual(bot.load_tells(""), {})
        self.assertEqual(bot.load_tells(None), {})
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump([{"stem": "a", "tell": None}, {"stem": "b", "tell": {"kind": "photo"}}], f)
        try:
            self.assertEqual(bot.load_tells(f.name), {"a": None, "b": {"kind": "photo"}})
        finally:
            os.unlink(f.name)

    def test_a_named_tells_file_that_cannot_be_read_is_an_error(self):
        # Without its tells a careful player judges quite differently: never silently none.
        with tempfile.TemporaryDirectory() as d:
            cases = [
                ("missing", None, "No such file or directory"),
                ("folder", "folder", "Is a directory"),
                ("not-json.json", "[{\"stem\": ", "not JSON (Expecting value: line 1 column 11"),
                ("latin1.json", b"[\"\xe9\"]", "not UTF-8 text"),
                ("object.json", "{\"stem\": \"a\"}", "expected a list of guests, got a JSON dict"),
                ("no-stem.json", "[{\"tell\": null}]", "entry 0: expected an object with a \"stem\" text"),
                ("text-entry.json", "[{\"stem\": \"a\"}, \"b\"]", "entry 1: expected an object"),
                ("tell-text.json", "[{\"stem\": \"a\", \"tell\": \"photo\"}]",
                 "entry 0 (a): \"tell\" must be null or an object"),
            ]
            for name, content, why in cases:
                with self.subTest(name):
                    path = os.path.join(d, name)
                    if content == "folder":
                        os.mkdir(path)
                    elif isinstance(content, bytes):
                        with open(path, "wb") as f:
                            f.write(content)
                    elif content is not None:
                        with open(path, "w", encoding="utf-8") as f:
                            f.write(content)
                    with self.assertRaises(bot.TellsError) as caught:
                        bot.load_tells(path)
                    self.assertEqual(str(caught.exception).split(": ", 1)[0], path)
                    self.assertIn(why, str(caught.exception))

    def test_overrides_hold_the_games_own_ranges(self):
        # name, text -> the value, or the start of what is wrong
        cases = [
            ("SessionTime", "45", 45.0),
            ("SessionTime", "1", 1.0),
            ("SessionTime", "3600", 3600.0),
            ("SessionTime", "0.5", "0.5 is outside its range, 1 to 3600"),
            ("SessionTime", "-1", "-1 is outside its range, 1 to 3600"),
            ("SessionTime", "nan", "nan is not a finite number"),
            ("SessionTime", "inf", "inf is not a finite number"),
            ("SessionTime", "soon", "'soon' is not a number"),
            ("Reward", "0", 0),
            ("Reward", "1000000000", 1_000_000_000),
            ("Reward", "1000000001", "1000000001 is outside its range, 0 to 1000000000"),
            ("Forfeit", "-1", "-1 is outside its range, 0 to 1000000000"),
            ("ScannerPrice", "2.5", "'2.5' is not a whole number"),
            ("CakePrice", "", "'' is not a whole number"),
            ("Speed", "3", "unknown name 'Speed'"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name, text=text):
                if isinstance(expected, str):
                    with self.assertRaises(ValueError) as caught:
                        bot.read_override(name, text)
                    self.assertTrue(str(caught.exception).startswith(expected), str(caught.exception))
                else:
                    value = bot.read_override(name, text)
                    self.assertEqual((value, type(value)), (expected, type(expected)))

    def test_override_ranges_are_the_ones_the_game_states(self):
        # The bot cannot include the game's header, so it reads the rows of the ranges table.
        with open(os.path.join(ROOT, "Scripts", "Saves", "Limits.h"), encoding="utf-8") as f:
            limits = f.read()
        money = re.search(r"kMaxMoney = ([0-9']+);", limits)
        self.assertIsNotNone(money)
        self.assertEqual(bot.MAX_MONEY, int(money.group(1).replace("'", "")))
        with open(os.path.join(ROOT, "Scripts", "GamePlay", "GamePlayController.h"), encoding="utf-8") as f:
            header = f.read()
        rows = dict((name, (lo, hi)) for name, lo, hi in
                    re.findall(r'\{"(\w+)", ([\w:]+), ([\w:]+)\}', header))
        checked = 0
        for name, (lo, hi) in bot.TUNABLE_RANGES.items():
            if name not in rows:
                continue  # a price: money, not a setting of the night
            number = lambda text: bot.MAX_MONEY if text == "limits::kMaxMoney" else int(text)
            self.assertEqual((lo, hi), (number(rows[name][0]), number(rows[name][1])), name)
            checked += 1
        self.assertEqual(checked, 4)  # Reward, Forfeit, BullyMoney, SessionTime


class Arguments(unittest.TestCase):
    def test_a_wrong_argument_is_said_in_one_line_before_any_run(self):
        game = GAME or "/bin/true"
        with tempfile.TemporaryDirectory() as d:
            broken = os.path.join(d, "broken.json")
            with open(broken, "w", encoding="utf-8") as f:
                f.write("{")
            missing = os.path.join(d, "missing.json")
            cases = [
                (["--seed", "-5"], "--seed: -5 is below 0 (a seed is 0 to 18446744073709551615)"),
                (["--seed", str(2**64 - 1), "--strategy", "careful", "--runs", "2"],
                 "--seed: the runs would play seeds 18446744073709551615 to 18446744073709551616, "
                 "past the largest, 18446744073709551615"),
                (["--set", "SessionTime=nan"], "--set SessionTime: nan is not a finite number"),
                (["--set", "SessionTime=-1"], "--set SessionTime: -1 is outside its range, 1 to 3600"),
                (["--set", "Reward=1e3"], "--set Reward: '1e3' is not a whole number"),
                (["--tells", missing], f"--tells {missing}: No such file or directory"),
                (["--tells", broken], f"--tells {broken}: not JSON (Expecting property name"),
                (["--tells", d], f"--tells {d}: Is a directory"),
                (["--game", "/bin/true"],
                 "--game /bin/true: does not answer the console as the game does (exit status 0, nothing "
                 "printed)"),
                (["--game", os.path.join(d, "none")], f"no game binary at {os.path.join(d, 'none')}"),
            ]
            for i, (args, why) in enumerate(cases):
                with self.subTest(args=args):
                    out = os.path.join(d, f"report-{i}")
                    r = subprocess.run([sys.executable, TOOL, "--game", game, "--out", out, "--runs", "1",
                                        "--nights", "1", "--jobs", "1", *args],
                                       capture_output=True, text=True, timeout=120)
                    self.assertEqual(r.returncode, 2, r.stderr)
                    self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                    self.assertTrue(r.stderr.startswith("guestlist-autoplay: " + why), r.stderr)
                    self.assertEqual(r.stdout, "")
                    self.assertFalse(os.path.exists(out))


@unittest.skipUnless(GAME, "needs GUESTLIST_BINARY")
class WholeRuns(unittest.TestCase):
    def autoplay(self, out, *args):
        r = subprocess.run([sys.executable, TOOL, "--game", GAME, "--out", out, "--tells", "", *args],
                           capture_output=True, text=True, timeout=600)
        return r

    def test_same_seed_same_report_and_replays_match(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            args = ["--strategy", "careful,random", "--runs", "4", "--seed", "11", "--nights", "2"]
            ra = self.autoplay(a, *args, "--jobs", "1")
            self.assertEqual(ra.returncode, 0, ra.stderr)
            rb = self.autoplay(b, *args, "--jobs", "2")
            self.assertEqual(rb.returncode, 0, rb.stderr)
            with open(os.path.join(a, "report.json"), "rb") as fa, open(os.path.join(b, "report.json"), "rb") as fb:
                self.assertEqual(fa.read(), fb.read())
            # With one process the last run followed three others in it: its script alone, on a
            # fresh data folder, prints what the bot saw.
            script = os.path.join(a, "replays", "random-12.txt")
            with tempfile.TemporaryDirectory() as data:
                replay = subprocess.run([GAME, "--headless", "--data-dir", data, "--script", script],
                                        capture_output=True, text=True, timeout=120)
            self.assertEqual(replay.returncode, 0, replay.stdout[-2000:])
            with open(os.path.join(a, "replays", "random-12.out"), encoding="utf-8") as f:
                self.assertEqual(replay.stdout, f.read())
            with open(script, encoding="utf-8") as f:
                self.assertIn("strategy random, seed 12", f.readline())

    def test_each_night_counts_once(self):
        # A night's result panel takes no tap at first: a bot that taps too soon leaves it up
        # and counts the same night again on its next look.
        with tempfile.TemporaryDirectory() as out:
            r = self.autoplay(out, "--strategy", "perfect", "--runs", "2")
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
                runs = json.load(f)["runs"]
            for run in runs:
                self.assertEqual(run["outcome"], "win")
                self.assertEqual(run["nights"], 5)
                self.assertEqual(len(run["money"]), 5)
                self.assertEqual(len(run["earned"]), 5)

    def test_balance_guard(self):
        with tempfile.TemporaryDirectory() as out:
            r = self.autoplay(out, "--strategy", "perfect,careless", "--runs", "6", "--guard")
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
                figures = json.load(f)["figures"]["strategies"]
            self.assertEqual(figures["perfect"]["outcomes"]["win"], 3)
            self.assertEqual(figures["careless"]["outcomes"]["win"], 0)


if __name__ == "__main__":
    unittest.main()
