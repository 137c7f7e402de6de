#!/usr/bin/env python3
"""Whole-run speed of guestlist-autoplay on the real game.

1. Five-night runs per minute on one core: one game process, strategies perfect and careful
   (the ones that play all five nights), after the process's start-up.
2. The wall time of the report for 1,000 runs of every strategy, one process per core.

    Bench/autoplay/autoplay_bench.py [--game build/release/App/guestlist] [--runs 40]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "Tools", "autoplay"))

import bot  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "App", "guestlist"))
    ap.add_argument("--runs", type=int, default=40)
    ap.add_argument("--skip-report", action="store_true")
    a = ap.parse_args()

    jobs = [(s, 1000 + i) for i in range(a.runs // 2) for s in ("perfect", "careful")]
    with tempfile.TemporaryDirectory() as out:
        os.makedirs(os.path.join(out, "replays"))
        batch = bot.play_batch(a.game, [("perfect", 999)] + jobs, 5, None, out)
        next(batch)  # the process's start-up and the first load of the game scene
        start_cpu = os.times()
        start = time.monotonic()
        results = list(batch)
        elapsed = time.monotonic() - start
        end_cpu = os.times()
    five = sum(1 for r in results if r["nights"] == 5)
    cpu = (end_cpu.user - start_cpu.user) + (end_cpu.system - start_cpu.system) + \
          (end_cpu.children_user - start_cpu.children_user) + \
          (end_cpu.children_system - start_cpu.children_system)
    print(f"one process: {len(results)} runs ({five} of five nights) in {elapsed:.2f} s: "
          f"{len(results) / elapsed * 60:.0f} runs per minute (goal: 200)")
    print(f"  bot and game CPU together: {cpu / len(results) * 1000:.0f} ms per run")

    if not a.skip_report:
        with tempfile.TemporaryDirectory() as out:
            start = time.monotonic()
            r = subprocess.run([sys.executable, os.path.join(ROOT, "Tools", "guestlist-autoplay"),
                                "--game", a.game, "--runs", "1000", "--out", out],
                               capture_output=True, text=True)
            elapsed = time.monotonic() - start
            if r.returncode != 0:
                print(r.stderr, file=sys.stderr)
                return 1
        print(f"report of 1,000 runs on {os.cpu_count()} cores: {elapsed:.1f} s (goal: under 60 s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
