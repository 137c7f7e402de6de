#!/usr/bin/env python3
"""Kills the game at random moments while it buys things and checks what it stored.

    Tools/kill-check.py --game GUESTLIST [--content DIR] [--shop N] [--night N] [--seed S] [--work DIR]

Each round starts from the same stored run (a great deal of money, the tutorial passed) in a
data folder of its own and plays a console script headless: in the shop, every decoration for
money and a string of treats and scanner charges; or in a night, guests let in for money with
treats and charges bought between them. At a random moment the game gets SIGKILL. The stored
settings must then be whole (0 torn) and hold one of the states the same script stores when it
is not killed, and the money in it must be the starting money less the prices of exactly what
it holds (0 money lost or duplicated): a night's earnings belong to storage only once the night
is over. A restart on the folder must then continue with that money and those things.

The last line printed is the summary; the exit status is 1 after any fault.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

START_GOLD = 5000
TREATS = ("Candy", "Cake")
DECORATIONS = ("BannerItem1", "BannerItem2", "BackgroundItem", "WindowItem", "SpeakerItem", "SwingingItem",
               "HeadshakerItem")
WALLET = "/Canvas/Hud/Wallet:WalletMB.Value"


def decoration(item):
    kind = "Headshaker" if item == "HeadshakerItem" else "CustomItem"
    return f"/Canvas/Shop/{item}:{kind}"

SCANNER = "/Canvas/Desk/Scanner:ScannerMB"


def plate(kind):
    return f"/Canvas/Desk/Plate/{kind}:TreatButtonMB"


SETUP = f"""frames 30
set Initer.SaveLoad.Progress.Tutor.IsPassed true
set Initer.SaveLoad.Progress.Session.Gold {START_GOLD}
call Initer.SaveLoad.SaveProgress
quit
"""

CONTINUE = """ads fail
load 1
tap /Canvas/Play
frames 2
"""


def shop_script():
    lines = [CONTINUE]
    # Every variant of every decoration: the free ones ask for an advertisement, which fails.
    for item in DECORATIONS:
        for _ in range(4):
            lines.append(f"tap /Canvas/Shop/{item}/Next\ntap /Canvas/Shop/{item}/Buy\nprefs Progress\n")
    # The plate and the scanner sit under the open shop: their purchases go through the console.
    for i in range(40):
        target = (f"call {plate('Candy')}.BuyTreat", f"call {plate('Cake')}.BuyTreat",
                  f"call {SCANNER}.BuyValue")[i % 3]
        lines.append(f"{target}\nprefs Progress\n")
    lines.append("quit\n")
    return "".join(lines)


def night_script():
    lines = [CONTINUE,
             "set /Controller:GamePlayController._settings.ChanceTreat 0\n",
             "set /Controller:GamePlayController._poolCFG "
             + json.dumps([f"asset:Guests/{g}.json" for g in ("anna", "boris", "cat", "lena", "katya", "olya",
                                                              "nastya", "sonya", "tanya", "mila") * 2],
                          separators=(",", ":")) + "\n",
             "tap /Canvas/Shop/NextDay\nprefs Progress\nadvance 2.1\n",
             "tap /Canvas/CharacterPanel\nframes 1\n" * 4,
             "advance 4.2\n"]
    # Far from the end of the night: no night-end save, only purchases.
    lines.append("set /Canvas/Hud/Timer:TimerMB._timeRemaining 600\n")
    for _ in range(14):
        lines.append("tap /Canvas/Desk/LetIn\nadvance 1\n")
        for target in (f"{plate('Cake')}.BuyButton", f"{plate('Candy')}.BuyButton", f"{SCANNER}.BuyButton"):
            lines.append(f"tap {target}\nprefs Progress\n")
        lines.append("advance 3.2\n")
    lines.append("expect /Controller:GamePlayController.IsPlay true\nquit\n")
    return "".join(lines)


def ask(values):
    """One console `get` per path, after the shop opens."""
    return CONTINUE + "".join(f"get {v}\n" for v in values) + "quit\n"


class Check:
    def __init__(self, game, content, work, seed):
        self.game = game
        self.content = content
        self.work = work
        self.rng = random.Random(seed)
        self.seed = seed
        self.faults = []

    def args(self, data):
        args = [self.game, "--headless", "--data-dir", data, "--seed", str(self.seed)]
        if self.content:
            args += ["--content", self.content]
        return args

    def run(self, data, script, timeout=120):
        return subprocess.run(self.args(data), input=script, capture_output=True, text=True, timeout=timeout)

    def prepare(self):
        """The stored run every round starts from, and the prices the game itself reads."""
        self.template = os.path.join(self.work, "template")
        os.makedirs(self.template)
        done = self.run(self.template, SETUP)
        if done.returncode != 0:
            sys.exit(f"kill-check: the stored run could not be made: {done.stdout[-500:]}{done.stderr[-500:]}")
        try:
            with open(os.path.join(self.template, "settings.json")) as f:
                self.start_state = json.loads(f.read())["values"]["Progress"]
        except (OSError, ValueError, KeyError) as e:
            sys.exit(f"kill-check: {self.game} stored no run a game of ours would ({e})")
        start = json.loads(self.start_state)["Session"]
        self.start_stock = {t["Type"]: t["Value"] for t in start["Treats"]}
        self.start_charges = start["ScannerValue"]

        probe = os.path.join(self.work, "probe")
        shutil.copytree(self.template, probe)
        first = [f"{plate('Candy')}.Pref.Price", f"{plate('Cake')}.Pref.Price", f"{SCANNER}.Price"]
        first += [f"{decoration(item)}.Sprites" for item in DECORATIONS]
        values = self.answers(probe, first)
        self.treat_price = {"Candy": values[0], "Cake": values[1]}
        self.scanner_price = values[2]
        counts = [len(v) for v in values[3:]]
        paths = [f"{decoration(item)}.Sprites[{i}].Price"
                 for item, n in zip(DECORATIONS, counts) for i in range(n)]
        prices = iter(self.answers(probe, paths))
        self.variant_price = {item: [next(prices) for _ in range(n)] for item, n in zip(DECORATIONS, counts)}
        shutil.rmtree(probe)

    def answers(self, data, paths):
        done = self.run(data, ask(paths))
        values = [line for line in done.stdout.splitlines() if line != "ok"]
        if done.returncode != 0 or len(values) != len(paths):
            sys.exit(f"kill-check: the game did not answer {paths}: {done.stdout[-500:]}")
        return [json.loads(v) for v in values]

    def reference(self, script):
        """The states the script stores, in order, how long it takes unkilled, and when (after
        its start) its purchases happen: most kills are aimed there."""
        data = tempfile.mkdtemp(dir=self.work)
        shutil.rmtree(data)
        shutil.copytree(self.template, data)
        began = time.monotonic()
        proc = subprocess.Popen(self.args(data), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        proc.stdin.write(script)
        proc.stdin.close()
        states = [self.start_state]
        stamps, lines = [], []
        for line in proc.stdout:
            lines.append(line)
            if line.startswith('"'):
                stamps.append(time.monotonic() - began)
                text = json.loads(line)
                if text != states[-1]:
                    states.append(text)
        proc.wait()
        took = time.monotonic() - began
        if proc.returncode != 0:
            sys.exit(f"kill-check: the script fails unkilled: {''.join(lines[-10:])}")
        shutil.rmtree(data)
        return states, took, (max(0.0, stamps[0] - 0.02), stamps[-1] + 0.02)

    def expected_gold(self, progress):
        session = progress["Session"]
        spent = 0
        for treat in session["Treats"]:
            spent += (treat["Value"] - self.start_stock[treat["Type"]]) * self.treat_price[treat["Type"]]
        spent += (session["ScannerValue"] - self.start_charges) * self.scanner_price
        for item in progress["Shop"]["Items"]:
            prices = self.variant_price.get(item["ID"], [])
            spent += sum(prices[i] for i in item["PurchasedIndices"] if 0 <= i < len(prices))
        return START_GOLD - spent

    def restart(self, data, progress):
        """The next launch continues with what was stored."""
        session = progress["Session"]
        paths = [WALLET] + [f"{plate(k)}.Value" for k in TREATS] + [f"{SCANNER}.Value"]
        paths += [f"{decoration(item)}._purchasedIndices" for item in DECORATIONS]
        done = self.run(data, ask(paths))
        if done.returncode != 0:
            return f"the restart failed ({done.returncode}): {(done.stdout + done.stderr)[-300:]}"
        values = [json.loads(line) for line in done.stdout.splitlines() if line != "ok"]
        stocks = {t["Type"]: t["Value"] for t in session["Treats"]}
        owned = {item["ID"]: item["PurchasedIndices"] for item in progress["Shop"]["Items"]}
        want = [session["Gold"]] + [stocks[k] for k in TREATS] + [session["ScannerValue"]]
        want += [owned[item] for item in DECORATIONS]
        if values != want:
            return f"the restart shows {values}, the stored run holds {want}"
        leftovers = [n for n in os.listdir(data) if ".tmp." in n or "unreadable" in n]
        if leftovers:
            return f"the restart left {leftovers}"
        return None

    def round(self, phase, script, states, took, window, n):
        """One kill: (whether a flush was under way, the index of the stored state, the kind of
        fault or None), or None when the game finished first."""
        data = os.path.join(self.work, f"{phase}-{n}")
        shutil.copytree(self.template, data)
        proc = subprocess.Popen(self.args(data), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, text=True)
        proc.stdin.write(script)
        proc.stdin.flush()
        # Four kills in five while the purchases are made, the rest at any moment of the run.
        delay = self.rng.uniform(*window) if self.rng.random() < 0.8 else self.rng.uniform(0, took)
        time.sleep(delay)
        if proc.poll() is not None:
            shutil.rmtree(data)
            return None  # it finished first: not a kill
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        try:
            proc.stdin.close()
        except BrokenPipeError:
            pass
        mid_flush = any(".tmp." in name for name in os.listdir(data))
        fault = None
        index = -1
        try:
            with open(os.path.join(data, "settings.json"), "rb") as f:
                stored = json.loads(f.read().decode("utf-8"))
            text = stored["values"]["Progress"]
            progress = json.loads(text)
        except (OSError, ValueError, KeyError, TypeError) as e:
            fault = f"torn: {e}"
        if fault is None:
            if text in states:
                index = states.index(text)
            else:
                fault = "a state the script never stores"
            gold = self.expected_gold(progress)
            if progress["Session"]["Gold"] != gold:
                fault = (f"money: {progress['Session']['Gold']} stored, {gold} is the start less what was bought "
                         f"({'more' if progress['Session']['Gold'] > gold else 'less'})")
        if fault is None:
            fault = self.restart(data, progress)
        if fault:
            self.faults.append(f"{phase} kill {n}: {fault} (kept in {data})")
            kind = "torn" if fault.startswith("torn") else "money" if fault.startswith("money") else "other"
            return mid_flush, index, kind
        shutil.rmtree(data)
        return mid_flush, index, None

    def phase(self, name, script, kills):
        states, took, window = self.reference(script)
        counts = {"torn": 0, "money": 0, "other": 0}
        mid, reached, done, tries = 0, set(), 0, 0
        while done < kills:
            tries += 1
            if tries > kills * 20:
                sys.exit(f"kill-check: {name}: the game keeps finishing before the kill")
            outcome = self.round(name, script, states, took, window, done)
            if outcome is None:
                continue
            done += 1
            was_mid, index, kind = outcome
            mid += was_mid
            if index >= 0:
                reached.add(index)
            if kind:
                counts[kind] += 1
        print(f"{name}: {kills} kills, {len(states) - 1} purchases stored per unkilled run, "
              f"{len(reached)} distinct stored states met, {mid} kills during a flush; "
              f"{counts['torn']} torn, {counts['money']} money lost or duplicated, {counts['other']} other faults")
        return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--content", default="")
    parser.add_argument("--shop", type=int, default=200, help="kills in the shop")
    parser.add_argument("--night", type=int, default=200, help="kills in the middle of a night")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default="", help="where the data folders go (those of a fault are kept)")
    a = parser.parse_args()
    if a.shop < 0 or a.night < 0:
        parser.error("the numbers of kills must be 0 or more")
    if not os.access(a.game, os.X_OK):
        parser.error(f"{a.game} is not an executable")
    if a.work:
        os.makedirs(a.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix="guestlist-kill-", dir=a.work or None)
    check = Check(os.path.abspath(a.game), a.content, work, a.seed)
    totals = {"torn": 0, "money": 0, "other": 0}
    try:
        check.prepare()
        for name, script, kills in (("shop", shop_script(), a.shop), ("night", night_script(), a.night)):
            if kills:
                for k, v in check.phase(name, script, kills).items():
                    totals[k] += v
    finally:
        # The folders of a fault are kept for a look; everything else goes.
        if not check.faults:
            shutil.rmtree(work, ignore_errors=True)
    for fault in check.faults[:20]:
        print("fault:", fault)
    print(f"kill-check: {a.shop + a.night} kills: {totals['torn']} torn, {totals['money']} money lost or duplicated, "
          f"{totals['other']} other faults")
    return 1 if check.faults else 0


if __name__ == "__main__":
    sys.exit(main())
