#!/usr/bin/env python3
"""Plays the game headless for a while with random taps and console commands and watches it.

    Tools/soak.py GUESTLIST MINUTES SEED WORKDIR

Starts `GUESTLIST --headless` over a fresh data folder, writes one random command at a time to
its standard input and reads the answer, drains the console's log every few dozen commands,
samples the process's VmRSS and VmHWM every few seconds, and ends the run with `quit`. Every
command sent is kept in WORKDIR/script.txt, so a failing run replays with --script. Fails on an
error line, an unexpected exit, any sanitizer report on standard error, or memory that keeps
growing after the warm-up. The last line printed is the summary.
"""

import os
import random
import re
import subprocess
import sys
import time

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
# Growth the allocator's own caches and the sanitizer's quarantine cannot explain.
MAX_SLOPE_MIB_PER_MIN = 1.0
# Far past anything the game needs: the run stops there rather than take the machine down.
MAX_RSS_MIB = 4096


def memory(pid):
    values = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024.0
    except OSError:
        pass
    return values.get("VmRSS"), values.get("VmHWM")


def slope(samples):
    """Least-squares MiB per minute of (seconds, MiB) samples."""
    n = len(samples)
    if n < 3:
        return 0.0
    mt = sum(t for t, _ in samples) / n
    mr = sum(r for _, r in samples) / n
    var = sum((t - mt) ** 2 for t, _ in samples)
    if var == 0:
        return 0.0
    return sum((t - mt) * (r - mr) for t, r in samples) / var * 60.0


# Buttons of the menu (scene 1) and of the game (scene 2) that never leave their scene: a tap on
# one that is hidden or covered answers "blocked", which is fine.
BUTTONS = {
    "1": ["/Canvas/Play", "/Canvas/Play/NewGame", "/Canvas/Play/Continue", "/Canvas/Play/Settings",
          "/Canvas/Confirmation/Panel/Start", "/Canvas/Confirmation/Panel/Cancel",
          "/Canvas/Settings/Panel/Close", "/Canvas/Settings/Panel/Options/Russian",
          "/Canvas/Settings/Panel/Options/Sound"],
    "2": ["/Canvas/CharacterPanel", "/Canvas/Desk/TurnAway", "/Canvas/Desk/LetIn", "/Canvas/Shop/NextDay",
          "/Canvas/Panels/CompleteDay/Next", "/Canvas/Desk/Plate/Candy/Serve", "/Canvas/Desk/Plate/Cake/Serve",
          "/Canvas/Passport", "/Canvas/Panels/Win/Again", "/Canvas/Hud/Pause", "/Canvas/Desk/SmallPassport",
          "/Canvas/Desk/Scanner/Tap", "/Canvas/Shop/WindowItem/Next", "/Canvas/Shop/WindowItem/Buy",
          "/Canvas/Panels/GameOver/Restart", "/Canvas/PauseMenu/Continue", "/Canvas/PauseMenu/English",
          "/Canvas/PauseMenu/Russian", "/Canvas/Events/Noise/Up", "/Canvas/Screamer/Scream"],
}


class Commands:
    def __init__(self, rng, workdir):
        self.rng = rng
        self.workdir = workdir
        self.taps = 0
        self.commands = 0

    def next(self, scene):
        r = self.rng.random()
        self.commands += 1
        if r < 0.25 and scene in BUTTONS:
            self.taps += 1
            return "tap " + self.rng.choice(BUTTONS[scene])
        if r < 0.45:
            self.taps += 1
            return f"tapxy {self.rng.uniform(0, 1080):.1f} {self.rng.uniform(0, 1920):.1f}"
        if r < 0.70:
            return f"advance {self.rng.uniform(0.05, 1.5):.2f}"
        if r < 0.80:
            return f"frames {self.rng.randint(1, 30)}"
        if r < 0.84:
            return self.rng.choice(["get Time.frame", "scene", "dump", "get Initer.SaveLoad.Progress.Session"])
        if r < 0.87:
            return "ads " + self.rng.choice(["complete", "close", "fail", "auto"])
        if r < 0.873:
            return f"load {self.rng.choice([1, 2])}"
        if r < 0.91:
            return "call Initer.SaveLoad.SaveProgress"
        if r < 0.93:
            return "prefs Progress"
        if r < 0.94:
            return f"seed {self.rng.randint(0, 2**32)}"
        if r < 0.945:
            return f"screenshot {os.path.join(self.workdir, 'shot.png')}"
        if r < 0.95:
            return "set Time.scale " + self.rng.choice(["0", "0.5", "1", "2"])
        self.taps += 1
        # Taps along the bottom and the middle, where most of the game's buttons are.
        return f"tapxy {self.rng.uniform(60, 1020):.1f} {self.rng.choice([self.rng.uniform(80, 600), self.rng.uniform(800, 1100)]):.1f}"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    binary, minutes, seed, workdir = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    os.makedirs(workdir, exist_ok=True)
    data = os.path.join(workdir, "data")
    os.makedirs(data, exist_ok=True)
    stderr_path = os.path.join(workdir, "stderr.txt")
    script = open(os.path.join(workdir, "script.txt"), "w")
    answers = open(os.path.join(workdir, "answers.txt"), "w")
    env = dict(os.environ)
    # A small quarantine reaches its steady size early, so later growth is the game's own.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=32")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    with open(stderr_path, "w") as err:
        proc = subprocess.Popen([binary, "--headless", "--data-dir", data, "--seed", str(seed)],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True,
                                bufsize=1, env=env, cwd=workdir)
    rng = random.Random(seed)
    gen = Commands(rng, workdir)
    start = time.monotonic()
    end = start + minutes * 60
    samples = []
    next_sample = start
    failure = None
    log_lines = 0
    scenes = {}
    nights = set()

    def send(line):
        script.write(line + "\n")
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        multi = line in ("log", "dump")
        out = []
        while True:
            got = proc.stdout.readline()
            if not got:
                return None
            got = got.rstrip("\n")
            # The tree of every dump would make this file huge; its first line is enough.
            if not (line == "dump" and len(out) > 0 and got != "end"):
                answers.write(got[:300] + "\n")
            out.append(got)
            if got.startswith("error: "):
                return out
            if not multi or got == "end":
                return out

    scene = None
    while time.monotonic() < end and failure is None:
        if gen.commands % 40 == 39:
            line = "log"
            gen.commands += 1
        elif gen.commands % 4 == 0:
            line = "scene"
            gen.commands += 1
        else:
            line = gen.next(scene)
        answer = send(line)
        if answer is None:
            failure = f"the game ended unexpectedly (status {proc.wait()}) after: {line}"
            break
        if line.startswith(("tapxy", "advance", "frames", "load", "call", "seed", "set")):
            scene = None  # time may have passed: ask again before tapping a button by name
        if answer[-1].startswith("error: "):
            failure = f"{answer[-1]} (command: {line})"
            break
        if line == "log":
            log_lines += len(answer) - 1
        elif line == "scene":
            scene = answer[-1]
            scenes[scene] = scenes.get(scene, 0) + 1
        elif line.startswith("get Initer.SaveLoad.Progress.Session"):
            m = re.search(r'"CurrentNight":(-?\d+)', answer[-1])
            if m:
                nights.add(int(m.group(1)))
        now = time.monotonic()
        if now >= next_sample:
            rss, hwm = memory(proc.pid)
            if rss is not None:
                samples.append((now - start, rss, hwm))
                if rss > MAX_RSS_MIB:
                    failure = f"memory past {MAX_RSS_MIB} MiB ({rss:.0f} MiB)"
                    proc.kill()
            next_sample = now + 5
    rss, hwm = memory(proc.pid)
    if rss is not None:
        samples.append((time.monotonic() - start, rss, hwm))
    if failure is None:
        answer = send("quit")
        if answer is None or answer[-1] != "ok":
            failure = f"quit answered {answer}"
    try:
        proc.stdin.close()
    except OSError:
        pass
    status = proc.wait(timeout=300)
    script.close()
    answers.close()
    if failure is None and status != 0:
        failure = f"the game exited with status {status}"
    with open(stderr_path) as f:
        reports = [l.rstrip() for l in f if SANITIZER.search(l)]
    if reports:
        failure = (failure + "; " if failure else "") + f"sanitizer report in {stderr_path}: {reports[0]}"

    # Growth is judged after the warm-up: the first quarter of the run, or two minutes.
    warm = max(120.0, samples[-1][0] / 4) if samples else 0
    late = [(t, r) for t, r, _ in samples if t >= warm]
    rate = slope(late)
    # The allocator hands memory back and takes it again, so RSS dips and climbs back; growth
    # counts only when the peak (VmHWM) also rose over the last two thirds after the warm-up.
    peaks = [h for t, _, h in samples if t >= warm and h]
    third = len(peaks) // 3
    rising = third > 0 and peaks[-1] > peaks[third - 1] + 8
    if failure is None and len(late) >= 6 and rate > MAX_SLOPE_MIB_PER_MIN and rising:
        failure = f"memory keeps growing: {rate:.2f} MiB/min after the warm-up"
    peak = max((h for _, _, h in samples if h), default=0)
    last = samples[-1][1] if samples else 0
    with open(os.path.join(workdir, "memory.tsv"), "w") as f:
        f.write("seconds\tVmRSS_MiB\tVmHWM_MiB\n")
        for t, r, h in samples:
            f.write(f"{t:.0f}\t{r:.1f}\t{h:.1f}\n")
    if failure:
        print(f"soak: FAILED: {failure}")
        print(f"soak: replay with: {binary} --headless --seed {seed} --script {os.path.join(workdir, 'script.txt')}")
    print(f"soak: {gen.commands} commands, {gen.taps} taps, {log_lines} log lines drained, "
          f"scenes seen {sorted(scenes)}, nights seen {sorted(nights)}, "
          f"peak RSS {peak:.0f} MiB, last RSS {last:.0f} MiB, slope {rate:+.2f} MiB/min after warm-up, "
          f"{'failed' if failure else 'ok'}")
    sys.exit(1 if failure else 0)


if __name__ == "__main__":
    main()
