#!/usr/bin/env python3
"""Chooses the night's reward and the scanner's price with guestlist-autoplay, and writes them
into the game scene.

    Tools/autoplay/tune.py [--runs 240] [--rewards 5,6,7,8] [--prices 3,4,5,6,8,10] [--write]

For every pair it plays perfect, careful, careful-ads and careless runs, with careful players
who do not remember the guests they scanned (the hard case of a long guest list; with a short
list they remember and do better). A pair is fair when perfect always wins, careless never does,
careful wins at least --careful-min of its runs and careful-ads does at least as well as careful.
Of the fair pairs it picks the one where careful wins least often (the game stays a challenge),
then the one closest to the scene's current numbers. --write stores it in Content/Scenes/2.json.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCENE = os.path.join(ROOT, "Content", "Scenes", "2.json")


def component(scene, path, type_name):
    """The component of that type on the object at /A/B/C."""
    names = path.strip("/").split("/")
    objs = scene["objects"]
    obj = None
    for n in names:
        obj = next((o for o in objs if o.get("name") == n), None)
        if obj is None:
            raise SystemExit(f"{SCENE}: no object {path}")
        objs = obj.get("children", [])
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c
    raise SystemExit(f"{SCENE}: {path} has no {type_name}")


def scanner(scene):
    for root in scene["objects"]:
        stack = [root]
        while stack:
            o = stack.pop()
            for c in o.get("components", []):
                if c.get("type") == "ScannerMB":
                    return c
            stack += o.get("children", [])
    raise SystemExit(f"{SCENE}: no ScannerMB")


def current(scene):
    settings = component(scene, "/Controller", "GamePlayController")["_settings"]
    return settings["Reward"], scanner(scene)["Price"]


def write(reward, price):
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    component(scene, "/Controller", "GamePlayController")["_settings"]["Reward"] = reward
    scanner(scene)["Price"] = price
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def play(args, reward, price, forget):
    with tempfile.TemporaryDirectory() as out:
        cmd = [sys.executable, os.path.join(ROOT, "Tools", "guestlist-autoplay"), "--runs",
               str(args.runs), "--strategy", "perfect,careful,careful-ads,careless", "--out", out,
               "--set", f"Reward={reward}", "--set", f"ScannerPrice={price}", "--game", args.game]
        if forget:
            cmd.append("--forget")
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(r.stderr)
        with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
            st = json.load(f)["figures"]["strategies"]
    return {k: v["win_rate"] for k, v in st.items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--runs", type=int, default=240)
    ap.add_argument("--rewards", default="5,6,7,8")
    ap.add_argument("--prices", default="3,4,5,6,8,10")
    ap.add_argument("--careful-min", type=float, default=0.7)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "App", "guestlist"))
    ap.add_argument("--write", action="store_true")
    a = ap.parse_args()

    with open(SCENE, encoding="utf-8") as f:
        now = current(json.load(f))
    print(f"scene now: Reward {now[0]}, scanner Price {now[1]}")
    print(f"{'reward':>6} {'price':>5}  {'perfect':>7} {'careful':>7} {'+ads':>6} {'careless':>8}  fair")
    fair = []
    for reward in [int(x) for x in a.rewards.split(",")]:
        for price in [int(x) for x in a.prices.split(",")]:
            w = play(a, reward, price, forget=True)
            ok = (w["perfect"] == 1 and w["careless"] == 0 and w["careful"] >= a.careful_min and
                  w["careful-ads"] >= w["careful"])
            print(f"{reward:>6} {price:>5}  {w['perfect']:>7.0%} {w['careful']:>7.0%} "
                  f"{w['careful-ads']:>6.0%} {w['careless']:>8.0%}  {'yes' if ok else ''}", flush=True)
            if ok:
                fair.append((w["careful"], abs(reward - now[0]) + abs(price - now[1]), reward, price))
    if not fair:
        print("no fair pair in the grid")
        return 1
    fair.sort()
    _, _, reward, price = fair[0]
    print(f"chosen: Reward {reward}, scanner Price {price}")
    if a.write:
        write(reward, price)
        print(f"written to {os.path.relpath(SCENE, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
