"""Plays whole runs of the game headless through its automation console, as a player would.

Every action is a `tap` on a control the player can reach (found through the game scene's
reference record, so layouts may move freely); the state is read with `get`. One game process
plays many runs one after the other: each run starts with a prelude that puts the process into
the same state as a fresh start, so the run's own script replays byte-identically on its own.
"""

import json
import math
import os
import random
import subprocess
import tempfile

C = "GamePlayController"
R = "EntryPoint.Refs"

STRATEGIES = ["perfect", "careful", "careful-ads", "careless", "random", "never-scan"]

# Seconds a player spends at the window before acting: reading the passport, listening to the
# line. Drawn uniformly from the range per guest.
THINK = {
    "perfect": (0.5, 1.0),
    "careful": (2.5, 5.0),
    "careful-ads": (2.5, 5.0),
    "careless": (0.3, 0.8),
    "random": (0.5, 2.0),
    "never-scan": (2.5, 5.0),
}

# How likely an attentive player notices a documented tell of each kind.
NOTICE = {"photo": 0.6, "place": 0.8, "purpose": 0.8, "name": 0.85, "card": 0.85}

TREATS = ["Candy", "Cake"]


def uses_ads(strategy):
    return strategy.endswith("-ads")


class TellsError(ValueError):
    """A tells file that was named but cannot be read as one."""


def load_tells(path):
    """stem -> tell record (or None) from the guests figures file. No path ("" or None) means no
    tells; a path naming a file that is missing or not of that shape is a TellsError, since runs
    without the tells judge guests quite differently."""
    if not path:
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
    except OSError as e:
        raise TellsError(f"{path}: {e.strerror or e}") from None
    except UnicodeDecodeError:
        raise TellsError(f"{path}: not UTF-8 text") from None
    except ValueError as e:
        raise TellsError(f"{path}: not JSON ({e})") from None
    if not isinstance(entries, list):
        raise TellsError(f"{path}: expected a list of guests, got a JSON {type(entries).__name__}")
    tells = {}
    for i, e in enumerate(entries):
        if not isinstance(e, dict) or not isinstance(e.get("stem"), str):
            raise TellsError(f"{path}: entry {i}: expected an object with a \"stem\" text")
        tell = e.get("tell")
        if tell is not None and not isinstance(tell, dict):
            raise TellsError(f"{path}: entry {i} ({e['stem']}): \"tell\" must be null or an object")
        tells[e["stem"]] = tell
    return tells


def stem_of(asset):
    """'asset:Guests/anna.json' -> 'anna'."""
    if not isinstance(asset, str):
        return None
    name = asset.rsplit("/", 1)[-1]
    return name[:-5] if name.endswith(".json") else name


# ---- decisions ----


def judge(strategy, guest, memory, tells, rng):
    """What the player believes of the guest at the window: True (on the list), False (an
    impostor) or None (unsure: scan if possible). `guest` holds stem, is_true (read only by
    `perfect`) and treats asked."""
    if strategy == "perfect":
        return guest["is_true"]
    if strategy == "careless":
        return True
    if strategy == "random":
        return None
    stem = guest["stem"]
    if stem in memory:
        return memory[stem]
    tell = tells.get(stem)
    if tell and rng.random() < NOTICE.get(tell.get("kind"), 0.7):
        return False
    return None


def decide(strategy, guest, belief, scan, desk, rng):
    """The taps for the guest at the window, given the belief, the scan result (True, False or
    None for not scanned) and the desk (money, charges, stocks, prices). Returns a list of
    actions; one ending in "scan", "buy-charge" or "ad-scan" asks to be called again once the
    scan has been seen. Pure: the same arguments give the same taps."""
    if strategy == "random":
        if scan is None and desk["charges"] > 0 and rng.random() < 0.3:
            return ["scan"]
        serve = [f"serve:{t}" for t in guest["treats"] if rng.random() < 0.5 and desk["stock"][t] > 0]
        return serve + (["let-in"] if rng.random() < 0.5 else ["turn-away"])
    if belief is None and scan is not None:
        belief = scan
    if belief is None:
        if strategy == "never-scan":
            belief = True
        elif desk["charges"] > 0:
            return ["scan"]
        elif desk["money"] >= desk["charge_price"]:
            return ["buy-charge", "scan"]
        elif uses_ads(strategy):
            return ["ad-scan"]
        else:
            # No way to tell: turning away costs a forfeit at worst, letting in may end the run.
            return ["turn-away"]
    if not belief:
        return ["turn-away"]
    if strategy == "careless":
        return ["let-in"]
    taps = []
    money = desk["money"]
    for t in guest["treats"]:
        if desk["stock"][t] > 0:
            taps.append(f"serve:{t}")
        elif money >= desk["treat_price"][t]:
            money -= desk["treat_price"][t]
            taps += [f"buy:{t}", f"serve:{t}"]
        elif uses_ads(strategy):
            taps += [f"ad-treat:{t}", f"serve:{t}"]
    return taps + ["let-in"]


# ---- the game process ----


def game_command(binary, data, content=None):
    return [binary, "--headless", "--data-dir", data] + (["--content", content] if content else [])


def check_game(binary, content=None, timeout=60):
    """None when `binary` starts headless and answers its automation console as the game does;
    otherwise why not, in a few words (a binary that is not the game, content that does not load)."""
    with tempfile.TemporaryDirectory(prefix="autoplay-check-") as data:
        try:
            r = subprocess.run(game_command(binary, data, content), input="frames 1\n",
                               capture_output=True, text=True, encoding="utf-8", errors="replace",
                               timeout=timeout)
        except OSError as e:
            return f"cannot be run ({e.strerror or e})"
        except subprocess.TimeoutExpired:
            return f"gave no answer to the console within {timeout} s"
    if r.stdout.split("\n", 1)[0] == "ok":
        return None
    said = (r.stderr.strip() or r.stdout.strip()).splitlines()
    why = f"exit status {r.returncode}" + (f": {said[-1][:200]}" if said else ", nothing printed")
    return f"does not answer the console as the game does ({why})"


class Game:
    """One headless game process, driven line by line. Every command and its answer is kept so
    that a run's commands can be written out as a script."""

    def __init__(self, binary, content=None):
        self.data = tempfile.TemporaryDirectory(prefix="autoplay-")
        args = game_command(binary, self.data.name, content)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, encoding="utf-8", bufsize=1 << 16)
        self.script = []
        self.output = []

    def run(self, *lines):
        """Sends the lines at once and reads one answer each."""
        self.proc.stdin.write("".join(line + "\n" for line in lines))
        self.proc.stdin.flush()
        answers = []
        for line in lines:
            answer = self.proc.stdout.readline()
            if not answer:
                raise RuntimeError(f"the game ended at: {line}")
            answer = answer.rstrip("\n")
            if answer.startswith("error:"):
                raise RuntimeError(answer)
            answers.append(answer)
        self.script += lines
        self.output += answers
        return answers

    def get(self, *paths, advance=None):
        lines = ([f"advance {advance}"] if advance is not None else []) + [f"get {p}" for p in paths]
        answers = self.run(*lines)
        if advance is not None:
            answers = answers[1:]
        return [json.loads(a) for a in answers]

    def tap(self, path):
        return self.run(f"tap {path}")[0] == "ok"

    def take_transcript(self):
        script, output = self.script, self.output
        self.script, self.output = [], []
        return script, output

    def close(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
        self.data.cleanup()


# The pace option the runs play at; "normal" adds no command, so its replays stay as they were.
PACES = ("normal", "relaxed")


def prelude(seed):
    """Commands that bring a fresh process, or one that has just played a run, to the same
    state: the menu of a returning player with a new run stored."""
    return [
        "frames 90",
        "load 1",
        f"seed {seed}",
        "ads complete",
        "set Time.scale 1",
        "set AdController.interstitialTimer 0",
        "set Initer.SaveLoad.Progress.Tutor.IsPassed true",
        "call Initer.SaveLoad.ResetSessionProgress",
        "load 1",
        "tap /Canvas/Play",
        "frames 2",
    ]


POLL = [
    f"{C}._isBoy",
    f"{C}._isMove",
    f"{C}._isGuestInterferes",
    f"{C}.IsPlay",
    f"{C}._currentCFG",
    f"{C}.CurrentDay",
    f"{R}.Timer.TimeRemaining",
    f"{R}.Wallet.Value",
    f"{R}.CompleteDayPanel.object.activeInTree",
    f"{R}.WinPanel.object.activeInTree",
    f"{R}.GameOverPanel.object.activeInTree",
    f"{R}.GameOverPanelGopnik.object.activeInTree",
    f"{R}.ItemsManager.NextDayButton.object.activeInTree",
    "/Canvas/Screamer.activeInTree",
    f"{R}.Subtitles.IsFinished",
]

# Seconds of game time between two looks at the game while something may need a tap.
STEP = 0.25
# A rewarded advertisement runs 1 s and the next one loads 0.5 s after it ends.
AD_WAIT = 1.6
# Frames at most that a panel's buttons may take to answer after it comes up.
ARM_FRAMES = 60


class Run:
    def __init__(self, game, strategy, seed, nights, tells, overrides=None, remember=True, pace="normal"):
        self.overrides = overrides or {}
        self.pace = pace
        self.remember = remember
        self.g = game
        self.strategy = strategy
        self.seed = seed
        self.nights = nights
        self.tells = tells
        self.rng = random.Random(f"{strategy}:{seed}")
        self.memory = {}
        self.settings = {}
        self.result = {
            "strategy": strategy, "seed": seed, "outcome": None, "nights": 0,
            "money": [], "bullies": [], "earned": [], "treats": 0, "treats_bought": 0,
            "scans": 0, "charges_bought": 0, "ads": 0, "wrong": [], "missed_treats": 0, "guests": 0,
            "screamer_presses": 0,
        }
        self.night_start_money = None
        self.ready_at = None  # game seconds when the player acts on the guest at the window
        self.clock = 0.0
        self.judged_guest = None

    def tap(self, path):
        return self.g.tap(path)

    def desk(self, money):
        p = f"{R}.TreatsPlate.Buttons"
        vals = self.g.get(f"{R}.Scanner.Value", f"{p}[0].Type", f"{p}[0].Value", f"{p}[1].Type",
                          f"{p}[1].Value")
        stock = {vals[1]: vals[2], vals[3]: vals[4]}
        self.plate = {vals[1]: 0, vals[3]: 1}
        return {"money": money, "charges": vals[0], "stock": stock,
                "charge_price": self.settings["charge_price"],
                "treat_price": self.settings["treat_price"]}

    def read_settings(self):
        s = f"{C}._settings"
        p = f"{R}.TreatsPlate.Buttons"
        v = self.g.get(f"{s}.Reward", f"{s}.Forfeit", f"{s}.BullyMoney", f"{s}.DaysSession",
                       f"{R}.Scanner.Price", f"{p}[0].Type", f"{p}[0].Pref.Price", f"{p}[1].Type",
                       f"{p}[1].Pref.Price", f"{s}.SessionTime", f"{R}.Wallet.Value")
        self.settings = {"reward": v[0], "forfeit": v[1], "bully": v[2], "days": v[3],
                         "charge_price": v[4], "treat_price": {v[5]: v[6], v[7]: v[8]},
                         "session_time": v[9], "start_money": v[10]}
        self.result["settings"] = self.settings

    def play(self):
        g = self.g
        # A comment prints nothing: it goes into the script only.
        g.script.append(f"# guestlist-autoplay: strategy {self.strategy}, seed {self.seed}, nights {self.nights}")
        g.run(*prelude(self.seed))
        # Set in every run: one game process plays many runs and the option is stored.
        if self.pace != "normal":
            g.run(f"call Initer.Access.SetPace {self.pace}")
        if self.overrides:
            g.run(*[f"set {TUNABLE[k]} {json.dumps(v)}" for k, v in sorted(self.overrides.items())])
        self.read_settings()
        nights = min(self.nights, self.settings["days"])
        guard = 0
        step = STEP
        while self.result["outcome"] is None:
            guard += 1
            if guard > 20000:
                self.result["outcome"] = "stuck"
                break
            (boy, moving, visiting, playing, cfg, day, left, money, complete, win, over,
             over_gopnik, shop, screamer, typed) = g.get(*POLL, advance=round(step, 3))
            self.clock += round(step, 3)
            # Long waits where nothing asks for a tap; short ones while the creature may creep in.
            step = STEP if screamer else 2 * STEP
            if moving:
                self.ready_at = None
            if win:
                self.end_night(day, money)
                self.result["outcome"] = "win"
            elif over or over_gopnik:
                if over and self.judged_guest:
                    self.result["wrong"].append(self.judged_guest)
                    self.judged_guest = None
                if over and self.continue_after_game_over():
                    continue
                self.result["outcome"] = "bullies" if over_gopnik else "impostor"
                self.result["nights"] = day
            elif complete:
                self.end_night(day - 1, money)
                if day >= nights:
                    self.result["outcome"] = "win"
                    break
                self.leave_night_panel()
            elif shop:
                self.night_start_money = money
                self.tap(f"{R}.ItemsManager.NextDayButton")
            elif boy:
                if typed:
                    self.tap(f"{C}._refs.CharacterPanel")
                    step = STEP
            else:
                if screamer:
                    self.handle_screamer()
                if playing and visiting and not moving and cfg:
                    self.at_window(cfg, money, left, day)
                    if self.ready_at and self.ready_at[1] > self.clock:
                        step = min(step * 2, max(0.05, self.ready_at[1] - self.clock))
                elif playing and uses_ads(self.strategy) and 0 < left < 6:
                    self.top_up_for_bullies(money, day)
        return self.result

    def end_night(self, day, money):
        self.result["nights"] = day + 1
        self.result["money"].append(money)
        self.result["bullies"].append(self.settings["bully"] * (day + 1))
        start = self.night_start_money if self.night_start_money is not None else money
        self.result["earned"].append(money + self.settings["bully"] * (day + 1) - start)

    def wait_until_armed(self, button):
        """A panel that has just come up takes no tap for a moment: the player waits until its
        button answers, as a finger would find it."""
        for _ in range(ARM_FRAMES):
            if self.g.get(f"{button}.IsArmed")[0]:
                return
            self.g.run("frames 1")

    def leave_night_panel(self):
        self.wait_until_armed(f"{R}.CompleteDayPanel.NextDayButton")
        if uses_ads(self.strategy) and self.tap(f"{R}.CompleteDayPanel.NextDayButtonX2"):
            self.result["ads"] += 1
            self.g.run(f"advance {AD_WAIT}")
            if self.g.get(f"{R}.CompleteDayPanel.object.activeInTree")[0]:
                self.tap(f"{R}.CompleteDayPanel.NextDayButton")
        else:
            self.tap(f"{R}.CompleteDayPanel.NextDayButton")
        self.g.run("frames 2")

    def continue_after_game_over(self):
        if not uses_ads(self.strategy):
            return False
        if not self.g.get(f"{R}.GameOverPanel.ContinueButton.object.activeInTree")[0]:
            return False
        self.wait_until_armed(f"{R}.GameOverPanel.ContinueButton")
        if not self.tap(f"{R}.GameOverPanel.ContinueButton"):
            return False
        self.result["ads"] += 1
        self.g.run(f"advance {AD_WAIT}")
        return not self.g.get(f"{R}.GameOverPanel.object.activeInTree")[0]

    def top_up_for_bullies(self, money, day):
        take = self.settings["bully"] * (day + 1)
        if money >= take:
            return
        if not self.g.get(f"{R}.AddMoneyButton.activeInTree")[0]:
            return
        if not self.tap(f"{R}.AddMoneyButton:Button"):
            return
        self.tap("AddMoneyPanel.AddMoneyButton")
        self.g.run(f"advance {AD_WAIT}")
        paid, still_open = self.g.get(f"{R}.Wallet.Value", "AddMoneyPanel.object.activeInTree")
        if paid > money:
            self.result["ads"] += 1
        if still_open:
            # No advertisement to show: the player gives up and closes the panel.
            self.tap("/Canvas/Panels/AddMoney/Close")

    def handle_screamer(self):
        scream, y = self.g.get("/Canvas/Screamer/Scream.activeInTree",
                               "/Canvas/Screamer/Frame/Figure:Rect.anchorOffset.y")
        if scream:
            self.tap("/Canvas/Screamer/Scream")
            return
        # The figure creeps in: one press as soon as it is seen moving pushes it back.
        if self.strategy != "careless" and y > -320 and self.tap("/Canvas/Screamer/Frame/Figure"):
            self.result["screamer_presses"] += 1

    def at_window(self, cfg, money, left, day):
        if self.ready_at is None:
            lo, hi = THINK[self.strategy]
            self.ready_at = (cfg, self.clock + self.rng.uniform(lo, hi), day)
            self.events_at_window(cfg)
            return
        if self.clock < self.ready_at[1]:
            return
        stem = stem_of(cfg)
        is_true, treats = self.g.get(f"{C}._currentCFG.IsTrue", f"{C}._treatTypesToAssign")
        guest = {"stem": stem, "is_true": is_true, "treats": treats}
        belief = judge(self.strategy, guest, self.memory, self.tells, self.rng)
        scan = None
        served = []
        for attempt in range(4):
            desk = self.desk(money)
            if attempt == 3:
                # The scanner gave nothing three times: decide without it.
                desk.update(charges=0, money=0)
                scan = None if scan is None else scan
            taps = decide(self.strategy if attempt < 3 else self.strategy.removesuffix("-ads"),
                          guest, belief, scan, desk, self.rng)
            if not self.perform(taps, guest, served):
                break
            scan = self.read_scan()
            money = self.g.get(f"{R}.Wallet.Value")[0]
            if scan is not None and self.remember and self.strategy != "random":
                self.memory[stem] = scan
        self.ready_at = (cfg, float("inf"), day)

    def read_scan(self):
        t, f = self.g.get(f"{R}.Scanner.TrueSignal.activeInTree", f"{R}.Scanner.FalseSignal.activeInTree")
        return True if t else (False if f else None)

    def perform(self, taps, guest, served):
        """Taps in order; True when the decision must be taken again after a scan."""
        r = self.result
        for a in taps:
            kind, _, treat = a.partition(":")
            if kind == "scan":
                if self.tap(f"{R}.Scanner.Button"):
                    r["scans"] += 1
                    self.g.run("frames 1")
                return True
            if kind == "ad-scan":
                if self.tap(f"{R}.Scanner.ScanButton"):
                    r["ads"] += 1
                    self.g.run(f"advance {AD_WAIT}")
                return True
            if kind == "buy-charge":
                if self.tap(f"{R}.Scanner.BuyButton"):
                    r["charges_bought"] += 1
            elif kind == "serve":
                if self.tap(f"{R}.TreatsPlate.Buttons[{self.plate[treat]}].Button"):
                    r["treats"] += 1
                    served.append(treat)
            elif kind == "buy":
                if self.tap(f"{R}.TreatsPlate.Buttons[{self.plate[treat]}].BuyButton"):
                    r["treats_bought"] += 1
            elif kind == "ad-treat":
                if self.tap(f"{R}.TreatsPlate.Buttons[{self.plate[treat]}].AdvertisementButton"):
                    r["ads"] += 1
                    self.g.run(f"advance {AD_WAIT}")
            elif kind in ("let-in", "turn-away"):
                self.verdict(kind, guest, served)
        return False

    def verdict(self, kind, guest, served):
        """Taps the verdict and keeps, for the figures only, whether it was right."""
        self.judged_guest = guest["stem"]
        self.result["guests"] += 1
        let_in = kind == "let-in"
        self.tap(f"{R}.EntryButton" if let_in else f"{R}.EndButton")
        if let_in and guest["is_true"] and any(t not in served for t in guest["treats"]):
            self.result["missed_treats"] += 1
            self.result["wrong"].append(guest["stem"])
        elif let_in != guest["is_true"] and guest["is_true"]:
            self.result["wrong"].append(guest["stem"])

    def events_at_window(self, cfg):
        """The night's episodes that act on the guest at the window."""
        pick, noise = self.g.get("/Canvas/Events/Pick.activeInTree", "/Canvas/Events/Noise.activeInTree")
        if noise and self.strategy != "careless":
            if self.strategy == "random" and self.rng.random() < 0.5:
                self.tap("/Canvas/Events/Noise/Up")
            else:
                self.tap("/Canvas/Events/Noise/Down")
        if pick:
            types, kind = self.g.get("/Canvas/Events/Pick:EventSelectTheRight.Types", f"{C}._currentCFG.Type")
            want = kind in types
            if self.strategy == "random":
                want = self.rng.random() < 0.3
            elif self.strategy == "careless":
                want = False
            if want:
                self.tap("/Canvas/Events/Pick:EventSelectTheRight.Button")


# The most money the game holds or an authored number asks (limits::kMaxMoney in the game).
MAX_MONEY = 1_000_000_000
# The largest seed the console's `seed` takes.
MAX_SEED = 2**64 - 1

# Authored numbers that a run may override (for trying values before writing them into the
# scene): name -> console path.
TUNABLE = {
    "Reward": f"{C}._settings.Reward",
    "Forfeit": f"{C}._settings.Forfeit",
    "BullyMoney": f"{C}._settings.BullyMoney",
    "SessionTime": f"{C}._settings.SessionTime",
    "ScannerPrice": f"{R}.Scanner.Price",
    "CandyPrice": f"{R}.TreatsPlate.Buttons[0].Pref.Price",
    "CakePrice": f"{R}.TreatsPlate.Buttons[1].Pref.Price",
}

# What each of them may be: the game's own ranges (GamePlayController::Setting::kRanges; a price
# is money too). A value outside would make runs of a game that no content can author.
TUNABLE_RANGES = {
    "Reward": (0, MAX_MONEY),
    "Forfeit": (0, MAX_MONEY),
    "BullyMoney": (0, MAX_MONEY),
    "SessionTime": (1, 3600),
    "ScannerPrice": (0, MAX_MONEY),
    "CandyPrice": (0, MAX_MONEY),
    "CakePrice": (0, MAX_MONEY),
}


def read_override(name, text):
    """The value of `--set NAME=TEXT`: seconds for SessionTime, whole numbers otherwise, within
    TUNABLE_RANGES. A ValueError says what is wrong."""
    if name not in TUNABLE:
        raise ValueError(f"unknown name {name!r} (one of {', '.join(TUNABLE)})")
    lo, hi = TUNABLE_RANGES[name]
    seconds = name == "SessionTime"
    try:
        value = float(text) if seconds else int(text)
    except ValueError:
        raise ValueError(f"{text!r} is not {'a number' if seconds else 'a whole number'}") from None
    if seconds and not math.isfinite(value):
        raise ValueError(f"{text} is not a finite number")
    if not lo <= value <= hi:
        raise ValueError(f"{text} is outside its range, {lo} to {hi}")
    return value


def play_batch(binary, jobs, nights, tells_path, out_dir, content=None, overrides=None,
               remember=True, pace="normal"):
    """Plays (strategy, seed) pairs in one game process; writes each run's script. Yields the
    result of every run. `overrides` maps TUNABLE names to values set before each run;
    `remember` lets careful players remember the guests they have scanned; `pace` is the
    player's pace option."""
    tells = load_tells(tells_path) if tells_path else {}
    game = Game(binary, content)
    try:
        for strategy, seed in jobs:
            run = Run(game, strategy, seed, nights, tells, overrides or {}, remember, pace)
            result = run.play()
            script, output = game.take_transcript()
            name = f"{strategy}-{seed}.txt"
            result["replay"] = f"replays/{name}"
            if out_dir:
                with open(os.path.join(out_dir, "replays", name), "w", encoding="utf-8") as f:
                    f.write("\n".join(script) + "\n")
                with open(os.path.join(out_dir, "replays", name[:-4] + ".out"), "w", encoding="utf-8") as f:
                    f.write("\n".join(output) + "\n")
            yield result
    finally:
        game.close()
