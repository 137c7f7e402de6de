"""Figures of a set of runs, and their JSON, HTML and plain-text forms."""

import collections
import html
import json

OUTCOMES = ["win", "impostor", "bullies", "stuck"]
COLOURS = {
    "perfect": "#2a7d3b", "careful": "#1f5fa8", "careful-ads": "#7a4fb3", "careless": "#c0392b",
    "random": "#8a6d3b", "never-scan": "#d4831c",
}


def quantile(values, q):
    """Nearest-rank quantile of a non-empty list."""
    s = sorted(values)
    i = min(len(s) - 1, max(0, int(round(q * (len(s) - 1)))))
    return s[i]


def figures(results, settings, nights):
    """The report's figures from the per-run results: everything the HTML shows."""
    by = collections.defaultdict(list)
    for r in results:
        by[r["strategy"]].append(r)
    out = {"settings": settings, "nights": nights, "strategies": {}}
    for strategy, runs in by.items():
        runs.sort(key=lambda r: r["seed"])
        n = len(runs)
        outcomes = {k: sum(1 for r in runs if r["outcome"] == k) for k in OUTCOMES}
        per_night = []
        for i in range(nights):
            money = [r["money"][i] for r in runs if len(r["money"]) > i]
            earned = [r["earned"][i] for r in runs if len(r["earned"]) > i]
            entry = {"night": i + 1, "runs": len(money),
                     "take": settings["bully"] * (i + 1)}
            if money:
                entry.update(money_median=quantile(money, 0.5), money_p10=quantile(money, 0.1),
                             money_p90=quantile(money, 0.9), money_min=min(money),
                             earned_median=quantile(earned, 0.5))
            per_night.append(entry)
        wrong = collections.Counter(g for r in runs for g in r["wrong"])

        def mean(key):
            return round(sum(r[key] for r in runs) / n, 3)

        out["strategies"][strategy] = {
            "runs": n,
            "outcomes": outcomes,
            "win_rate": round(outcomes["win"] / n, 4),
            "per_night": per_night,
            "wrong_guests": [{"stem": g, "count": c} for g, c in
                             sorted(wrong.items(), key=lambda kv: (-kv[1], kv[0]))[:10]],
            "per_run": {k: mean(k) for k in ["guests", "treats", "treats_bought", "scans",
                                             "charges_bought", "ads", "missed_treats",
                                             "screamer_presses"]},
            "lost_runs": [{"seed": r["seed"], "outcome": r["outcome"], "nights": r["nights"],
                           "replay": r["replay"]} for r in runs if r["outcome"] != "win"][:20],
            "won_runs": [{"seed": r["seed"], "replay": r["replay"]}
                         for r in runs if r["outcome"] == "win"][:5],
        }
    out["strategies"] = dict(sorted(out["strategies"].items(),
                                    key=lambda kv: STRATEGY_ORDER.get(kv[0], 99)))
    return out


STRATEGY_ORDER = {s: i for i, s in enumerate(COLOURS)}


def ordered(fig):
    return sorted(fig["strategies"].items(), key=lambda kv: STRATEGY_ORDER.get(kv[0], 99))


def summary(fig):
    lines = []
    s = fig["settings"]
    lines.append(f"settings: reward {s['reward']}, forfeit {s['forfeit']}, bullies {s['bully']}"
                 f" x night, night {s['session_time']} s, start money {s['start_money']},"
                 f" charge {s['charge_price']}, treats {s['treat_price']}")
    if fig.get("pace"):
        lines.append(f"pace: {fig['pace']} (the night is half as long again; its clock stands while a"
                     f" character talks or the how-to-play card is open)")
    lines.append(f"{'strategy':<12} {'runs':>5} {'win':>6} {'impostor':>9} {'bullies':>8}"
                 f" {'stuck':>6}  money after each night (median)")
    for name, st in ordered(fig):
        o = st["outcomes"]
        money = " ".join(f"{e['money_median']:>4}" if "money_median" in e else "   -"
                         for e in st["per_night"])
        lines.append(f"{name:<12} {st['runs']:>5} {st['win_rate']:>6.1%} {o['impostor']:>9}"
                     f" {o['bullies']:>8} {o['stuck']:>6}  {money}")
    careful = fig["strategies"].get("careful")
    if careful and careful["wrong_guests"]:
        lines.append("careful judged wrong most often: " +
                     ", ".join(f"{w['stem']} ({w['count']})" for w in careful["wrong_guests"][:5]))
    return "\n".join(lines)


# ---- HTML ----

W, H, PAD = 560, 300, 44


def _axes(ymin, ymax, nights, ylabel, xf=None):
    xf = xf or _x
    parts = [f'<line x1="{PAD}" y1="{H - PAD}" x2="{W - 10}" y2="{H - PAD}" stroke="#444"/>',
             f'<line x1="{PAD}" y1="10" x2="{PAD}" y2="{H - PAD}" stroke="#444"/>',
             f'<text x="{W / 2}" y="{H - 8}" text-anchor="middle">night</text>',
             f'<text x="12" y="{H / 2}" transform="rotate(-90 12 {H / 2})" text-anchor="middle">'
             f'{html.escape(ylabel)}</text>']
    for i in range(nights):
        x = xf(i, nights)
        parts.append(f'<text x="{x}" y="{H - PAD + 16}" text-anchor="middle">{i + 1}</text>')
    for k in range(5):
        v = ymin + (ymax - ymin) * k / 4
        y = _y(v, ymin, ymax)
        parts.append(f'<line x1="{PAD - 4}" y1="{y}" x2="{W - 10}" y2="{y}" stroke="#ddd"/>'
                     f'<text x="{PAD - 6}" y="{y + 4}" text-anchor="end">{v:.0f}</text>')
    return parts


def _x(i, nights):
    return PAD + 20 + (W - PAD - 40) * (i / max(1, nights - 1))


def _xbar(i, nights):
    """Centre of night i's group of bars, clear of the axis."""
    return PAD + (i + 0.5) * (W - PAD - 10) / max(1, nights)


def _y(v, ymin, ymax):
    return 10 + (H - PAD - 10) * (1 - (v - ymin) / max(1e-9, ymax - ymin))


def _svg(parts, title):
    return (f'<figure><svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}" font-family="sans-serif" font-size="12">'
            + "".join(parts) + f'</svg><figcaption>{html.escape(title)}</figcaption></figure>')


def money_plot(fig):
    nights = fig["nights"]
    values = [0]
    for st in fig["strategies"].values():
        for e in st["per_night"]:
            if "money_median" in e:
                values += [e["money_p10"], e["money_p90"]]
    ymin, ymax = min(values), max(values) or 1
    parts = _axes(ymin, ymax, nights, "money after the bullies")
    zero = _y(0, ymin, ymax)
    parts.append(f'<line x1="{PAD}" y1="{zero}" x2="{W - 10}" y2="{zero}" stroke="#000" '
                 f'stroke-dasharray="4 3"/>')
    legend_y = 20
    for name, st in ordered(fig):
        c = COLOURS.get(name, "#555")
        pts = [(e["night"] - 1, e) for e in st["per_night"] if "money_median" in e]
        if not pts:
            continue
        band = ([f"{_x(i, nights):.1f},{_y(e['money_p90'], ymin, ymax):.1f}" for i, e in pts] +
                [f"{_x(i, nights):.1f},{_y(e['money_p10'], ymin, ymax):.1f}" for i, e in reversed(pts)])
        parts.append(f'<polygon points="{" ".join(band)}" fill="{c}" fill-opacity="0.15"/>')
        line = " ".join(f"{_x(i, nights):.1f},{_y(e['money_median'], ymin, ymax):.1f}" for i, e in pts)
        parts.append(f'<polyline points="{line}" fill="none" stroke="{c}" stroke-width="2.5"/>')
        for i, e in pts:
            parts.append(f'<circle cx="{_x(i, nights):.1f}" cy="{_y(e["money_median"], ymin, ymax):.1f}"'
                         f' r="3" fill="{c}"/>')
        parts.append(f'<rect x="{PAD + 30}" y="{legend_y - 9}" width="10" height="10" fill="{c}"/>'
                     f'<text x="{PAD + 45}" y="{legend_y}">{html.escape(name)}</text>')
        legend_y += 16
    return _svg(parts, "Money after each night: median line, 10th to 90th percentile band, over the "
                       "runs that reached the end of that night. Dashed: zero, below which the bullies "
                       "end the run.")


def take_plot(fig):
    nights = fig["nights"]
    names = [n for n, st in ordered(fig)
             if any("earned_median" in e for e in st["per_night"])]
    values = [0] + [e.get("earned_median", 0) for n in names for e in fig["strategies"][n]["per_night"]]
    values += [e["take"] for st in fig["strategies"].values() for e in st["per_night"]]
    ymin, ymax = min(values), max(values) or 1
    parts = _axes(ymin, ymax, nights, "money per night", _xbar)
    group = (W - PAD - 10) / max(1, nights) * 0.8
    bw = group / max(1, len(names))
    for k, name in enumerate(names):
        c = COLOURS.get(name, "#555")
        for e in fig["strategies"][name]["per_night"]:
            if "earned_median" not in e:
                continue
            x = _xbar(e["night"] - 1, nights) - group / 2 + k * bw
            y0, y1 = _y(0, ymin, ymax), _y(e["earned_median"], ymin, ymax)
            parts.append(f'<rect x="{x:.1f}" y="{min(y0, y1):.1f}" width="{bw - 1:.1f}" '
                         f'height="{abs(y1 - y0):.1f}" fill="{c}"><title>{html.escape(name)} night '
                         f'{e["night"]}: {e["earned_median"]}</title></rect>')
    take = " ".join(f"{_xbar(i, nights):.1f},{_y(fig['settings']['bully'] * (i + 1), ymin, ymax):.1f}"
                    for i in range(nights))
    parts.append(f'<polyline points="{take}" fill="none" stroke="#000" stroke-width="2"/>')
    parts.append(f'<text x="{W - 12}" y="22" text-anchor="end">black line: the bullies\' take</text>')
    return _svg(parts, "Median money earned in each night (before the bullies' take), per strategy, "
                       "against the take.")


def outcome_plot(fig):
    colours = {"win": "#2a7d3b", "impostor": "#c0392b", "bullies": "#333", "stuck": "#aaa"}
    rows = list(ordered(fig))
    h = 30 + 26 * len(rows)
    parts = []
    for k, (name, st) in enumerate(rows):
        y = 14 + 26 * k
        parts.append(f'<text x="110" y="{y + 14}" text-anchor="end">{html.escape(name)}</text>')
        x = 118
        for o in OUTCOMES:
            n = st["outcomes"][o]
            if not n:
                continue
            w = (W - 130) * n / st["runs"]
            parts.append(f'<rect x="{x:.1f}" y="{y}" width="{w:.1f}" height="20" fill="{colours[o]}">'
                         f'<title>{o}: {n}</title></rect>')
            if w > 28:
                parts.append(f'<text x="{x + w / 2:.1f}" y="{y + 14}" text-anchor="middle" '
                             f'fill="#fff">{n}</text>')
            x += w
    legend = " ".join(f'<tspan fill="{colours[o]}">■ {o}</tspan>' for o in OUTCOMES)
    parts.append(f'<text x="118" y="{h - 4}">{legend}</text>')
    return (f'<figure><svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{h}" '
            f'font-family="sans-serif" font-size="12">' + "".join(parts) +
            '</svg><figcaption>Outcomes of the runs: won, lost by letting an impostor in, lost to '
            'the bullies (stuck: the bot found nothing to do for a long time).</figcaption></figure>')


def page(fig):
    s = fig["settings"]
    rows = []
    for name, st in ordered(fig):
        p = st["per_run"]
        rows.append("<tr>" + "".join(f"<td>{html.escape(str(v))}</td>" for v in [
            name, st["runs"], f"{st['win_rate']:.1%}", st["outcomes"]["impostor"],
            st["outcomes"]["bullies"], p["guests"], p["treats"], p["treats_bought"], p["scans"],
            p["charges_bought"], p["ads"], p["missed_treats"]]) + "</tr>")
    wrong = []
    for name, st in ordered(fig):
        if st["wrong_guests"]:
            wrong.append(f"<tr><td>{html.escape(name)}</td><td>" + ", ".join(
                f"{html.escape(w['stem'])} ({w['count']})" for w in st["wrong_guests"]) + "</td></tr>")
    lost = []
    for name, st in ordered(fig):
        for r in st["lost_runs"][:5]:
            lost.append(f"<li>{html.escape(name)} seed {r['seed']}: {r['outcome']} after "
                        f"{r['nights']} nights — <a href=\"{html.escape(r['replay'])}\">"
                        f"{html.escape(r['replay'])}</a></li>")
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Guestlist balance report</title>
<style>
body {{ font-family: sans-serif; margin: 24px; max-width: 1200px; color: #222; }}
figure {{ display: inline-block; margin: 8px 16px 16px 0; vertical-align: top; }}
figcaption {{ max-width: {W}px; font-size: 13px; color: #555; }}
table {{ border-collapse: collapse; margin: 8px 0 16px; }}
td, th {{ border: 1px solid #ccc; padding: 3px 8px; text-align: right; }}
td:first-child, th:first-child {{ text-align: left; }}
code {{ background: #f3f3f3; padding: 1px 4px; }}
</style></head><body>
<h1>Guestlist balance report</h1>
<p>{sum(st['runs'] for st in fig['strategies'].values())} runs of {fig['nights']} nights;
careful players {'remember' if fig.get('careful_remembers', True) else 'do not remember'} the
guests they have scanned.{' Pace: ' + html.escape(fig['pace']) + ' (nights half as long again, the clock standing while a character talks).' if fig.get('pace') else ''}
Scene numbers: reward {s['reward']}, forfeit {s['forfeit']}, bullies' take {s['bully']} × night,
night length {s['session_time']} s, start money {s['start_money']}, scanner charge
{s['charge_price']}, treats {html.escape(json.dumps(s['treat_price']))}.</p>
{money_plot(fig)}
{take_plot(fig)}
{outcome_plot(fig)}
<h2>Per run (means)</h2>
<table><tr><th>strategy</th><th>runs</th><th>won</th><th>lost: impostor</th><th>lost: bullies</th>
<th>guests judged</th><th>treats served</th><th>treats bought</th><th>scans</th>
<th>charges bought</th><th>ads watched</th><th>treats missed</th></tr>
{''.join(rows)}</table>
<h2>Guests most often judged wrong</h2>
<table><tr><th>strategy</th><th>guest (times)</th></tr>{''.join(wrong)}</table>
<h2>Some lost runs, to replay</h2>
<p>Each is a console script: <code>guestlist --headless --data-dir "$(mktemp -d)" --script FILE</code>
prints exactly the lines kept beside it in the <code>.out</code> file.</p>
<ul>{''.join(lost)}</ul>
</body></html>
"""


def write(out_dir, fig, results):
    """report.json (the figures and every run's result) and report.html."""
    import os
    with open(os.path.join(out_dir, "report.json"), "w", encoding="utf-8") as f:
        json.dump({"figures": fig, "runs": results}, f, indent=1, sort_keys=True)
        f.write("\n")
    with open(os.path.join(out_dir, "report.html"), "w", encoding="utf-8") as f:
        f.write(page(fig))
