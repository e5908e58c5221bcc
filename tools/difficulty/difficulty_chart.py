#!/usr/bin/python3
"""The difficulty curve from the runs of scripts/difficulty: a table and a chart.

Reads, from the --runs folder:
  run-SEED-PART.json  reports of `zorvane sim --human --json`, a seed's parts in play order
                      (a part ends at a level not won in the sim's attempts; the next part
                      starts at the level after it);
  level-L.json        `zorvane generate --level L --json`: the generator's zone, planet count,
                      gap range and features of level L.
Writes:
  --csv  level, first_try_win_rate, mean_attempts, zone, then seeds (seeds that played the
         level), not_won (seeds that never won it), planets, min_gap, max_gap;
  --png  first-try win rate and mean attempts per level over the zones of the generator (their
         borders marked and numbered), the first levels again larger with the levels where a
         feature first appears named, and below what the generator changes level by level.

Attempts at a level count up to and including its first win; a level never won counts every
attempt played (the sim's cap) and no first-try win. Python 3 with Debian's matplotlib only.
"""

import argparse
import csv
import glob
import json
import os
import re
import sys


def fail(message):
    print(f"difficulty_chart: {message}", file=sys.stderr)
    sys.exit(1)


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read {path}: {e}")


def attempts_by_seed(runs):
    """{seed: [attempt, ...]} in play order, from every run-SEED-PART.json."""
    parts = {}
    for path in glob.glob(os.path.join(runs, "run-*-*.json")):
        m = re.fullmatch(r"run-(\d+)-(\d+)\.json", os.path.basename(path))
        if not m:
            continue
        if os.path.getsize(path) == 0:
            continue  # a sim that stopped before printing (its error was reported)
        report = read_json(path)
        if not isinstance(report, dict) or not isinstance(report.get("attempts"), list):
            fail(f"{path} is not a sim report")
        parts.setdefault(int(m.group(1)), []).append((int(m.group(2)), report["attempts"]))
    return {seed: [a for _, attempts in sorted(p) for a in attempts] for seed, p in parts.items()}


def level_rows(by_seed, first, last):
    """Per level: first-try win rate, mean attempts, seeds played, seeds never won."""
    rows = {}
    for level in range(first, last + 1):
        firsts, counts, never = [], [], 0
        for attempts in by_seed.values():
            mine = [a for a in attempts if a.get("level") == level]
            if not mine:
                continue
            wins = [i for i, a in enumerate(mine) if a.get("result") == "win"]
            firsts.append(1.0 if wins and wins[0] == 0 else 0.0)
            counts.append(wins[0] + 1 if wins else len(mine))
            never += 0 if wins else 1
        rows[level] = {
            "seeds": len(firsts),
            "first_try_win_rate": sum(firsts) / len(firsts) if firsts else None,
            "mean_attempts": sum(counts) / len(counts) if counts else None,
            "not_won": never,
        }
    return rows


def generator_facts(runs, first, last):
    facts = {}
    for level in range(first, last + 1):
        g = read_json(os.path.join(runs, f"level-{level}.json"))
        planets = g.get("planets", [])
        facts[level] = {
            "zone": g["zone"],
            "planets": g["planetNumInLevel"],
            "min_gap": g["MinY"],
            "max_gap": g["MaxY"],
            "features": {
                "power-up": g.get("powerUpEnable", False),
                "meteors": any(p.get("hasObstacle") for p in planets),
                "lightning": bool(g.get("lightningObstacleIndexList")),
                "moving planets": any(p.get("moving") for p in planets),
                "reward zones": bool(g.get("rewardZoneIndexList")),
                "bouncy planets": bool(g.get("bouncyPlanetIndexList")),
                "portals": bool(g.get("portalIndexList")),
            },
        }
    return facts


def write_csv(path, rows, facts):
    def num(x, digits):
        return "" if x is None else f"{x:.{digits}f}"

    # Written aside and moved over the old table whole: a failure leaves the old one.
    with open(path + ".tmp", "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["level", "first_try_win_rate", "mean_attempts", "zone", "seeds", "not_won",
                    "planets", "min_gap", "max_gap"])
        for level, r in rows.items():
            g = facts[level]
            w.writerow([level, num(r["first_try_win_rate"], 3), num(r["mean_attempts"], 2),
                        g["zone"], r["seeds"], r["not_won"], g["planets"],
                        num(g["min_gap"], 3), num(g["max_gap"], 3)])
    os.replace(path + ".tmp", path)


# The part of the curve drawn again larger, where the generator brings its features in.
ZOOM_LEVELS = 40


def zone_borders(ax, levels, facts, label_at=None):
    """A line at each zone border; the zone's number above its levels when `label_at` is set."""
    zones = sorted({facts[l]["zone"] for l in levels})
    for z in zones:
        mine = [l for l in levels if facts[l]["zone"] == z]
        if z != zones[0]:
            ax.axvline(min(mine) - 0.5, color="grey", linewidth=0.5, alpha=0.5)
        if label_at is not None:
            ax.text((min(mine) + max(mine)) / 2, label_at, f"z{z}", ha="center", fontsize=7,
                    color="dimgrey")
    return zones


def plot_curve(ax, levels, rows, facts, features):
    rate = [rows[l]["first_try_win_rate"] for l in levels]
    mean = [rows[l]["mean_attempts"] for l in levels]
    ax.plot(levels, [100 * r if r is not None else None for r in rate], color="#1f77b4",
            marker=".", linewidth=1.2, label="first-try win rate (%)")
    # The zone's average: one value per zone reads better than the level-to-level noise.
    zones = zone_borders(ax, levels, facts, label_at=101.5)
    for z in zones:
        mine = [l for l in levels
                if facts[l]["zone"] == z and rows[l]["first_try_win_rate"] is not None]
        if mine:
            avg = 100 * sum(rows[l]["first_try_win_rate"] for l in mine) / len(mine)
            ax.hlines(avg, min(mine) - 0.5, max(mine) + 0.5, color="#1f77b4", alpha=0.35,
                      linewidth=5, label="zone average" if z == zones[0] else None)
    ax.set_ylim(-2, 105)
    ax.set_ylabel("first-try win rate (%)", color="#1f77b4")
    twin = ax.twinx()
    twin.plot(levels, mean, color="#d62728", marker=".", linewidth=1.0, alpha=0.8,
              label="mean attempts (the cap where never won)")
    twin.set_ylabel("mean attempts until the win", color="#d62728")
    twin.set_ylim(0, max([m for m in mean if m is not None] + [2]) * 1.15)
    if features:
        # Where the generator first brings each feature in, names staggered so they stay apart.
        seen = []
        for l in levels:
            for name, on in facts[l]["features"].items():
                if on and name not in seen:
                    seen.append(name)
                    ax.axvline(l - 0.5, color="#2ca02c", linewidth=1.0, linestyle="--")
                    ax.text(l - 0.4, 95 - 9 * ((len(seen) - 1) % 4), name, fontsize=8,
                            color="#2ca02c", ha="right", va="top",
                            bbox={"facecolor": "white", "edgecolor": "none", "alpha": 0.7,
                                  "pad": 1})
    handles = ax.get_legend_handles_labels()[0] + twin.get_legend_handles_labels()[0]
    ax.legend(handles, [h.get_label() for h in handles], loc="center right", fontsize=8)
    ax.set_xlim(levels[0] - 1, levels[-1] + 1)


def draw(path, title, rows, facts):
    # Drawn without a display; imported here so the tables need no matplotlib.
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    levels = list(rows)
    zoom = levels[:ZOOM_LEVELS]
    fig, (top, middle, bottom) = plt.subplots(3, 1, figsize=(18, 14), dpi=100,
                                              gridspec_kw={"height_ratios": [3, 3, 1.4]})
    plot_curve(top, levels, rows, facts, features=False)
    top.set_title(title, fontsize=11)
    plot_curve(middle, zoom, rows, facts, features=True)
    middle.set_title(f"levels {zoom[0]} to {zoom[-1]}, where the generator brings its features in"
                     " (dashed: the first level with each, seed 1)", fontsize=10)
    middle.set_xlabel("level")

    bottom.plot(levels, [facts[l]["planets"] for l in levels], color="black", linewidth=1.0,
                label="planets")
    bottom.set_ylabel("planets")
    zone_borders(bottom, levels, facts)
    gaps = bottom.twinx()
    gaps.fill_between(levels, [facts[l]["min_gap"] for l in levels],
                      [facts[l]["max_gap"] for l in levels], color="#9467bd", alpha=0.35,
                      step="mid", label="gap between fields")
    gaps.set_ylabel("gap range (world units)", color="#9467bd")
    handles = bottom.get_legend_handles_labels()[0] + gaps.get_legend_handles_labels()[0]
    bottom.legend(handles, [h.get_label() for h in handles], loc="upper left", fontsize=9)
    bottom.set_xlabel("level (zone borders every five levels; z = zone)")
    bottom.set_xlim(levels[0] - 1, levels[-1] + 1)
    fig.tight_layout()
    fig.savefig(path + ".tmp.png")
    os.replace(path + ".tmp.png", path)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", required=True)
    p.add_argument("--first", type=int, required=True)
    p.add_argument("--last", type=int, required=True)
    p.add_argument("--seeds", type=int, required=True)
    p.add_argument("--csv", required=True)
    p.add_argument("--png", required=True)
    p.add_argument("--title", default="difficulty")
    a = p.parse_args()
    if a.first < 1 or a.last < a.first:
        fail(f"no levels in {a.first}..{a.last}")
    by_seed = attempts_by_seed(a.runs)
    if not by_seed:
        fail(f"no sim reports in {a.runs}")
    rows = level_rows(by_seed, a.first, a.last)
    facts = generator_facts(a.runs, a.first, a.last)
    write_csv(a.csv, rows, facts)
    draw(a.png, f"{a.title}: {len(by_seed)} of {a.seeds} seeds played", rows, facts)


if __name__ == "__main__":
    main()
