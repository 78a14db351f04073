#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the table of bench/run from the results it left in one folder.

    bench/table.py build/bench/results

Reads startup.json and trace.json (bench/startup.py), trace/*.log (the load
tracer), model.json and window.json (Google Benchmark). A figure whose file
is missing is shown as "not run". Nothing here fails on a figure."""

import collections
import json
import os
import random
import re
import statistics
import sys


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, digits=1):
    return "n/a" if value is None else f"{value:.{digits}f}"


def read_trace(path):
    events = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                try:
                    events.append((float(parts[0]), parts[1], parts[2:]))
                except ValueError:
                    pass
    return events


def trace_figures(out, label, probed):
    """Per measured run: first frame time, windows made, pictures and fonts."""
    runs = []
    for i, run in enumerate(probed):
        path = os.path.join(out, "trace", f"{label}.{run['pid']}.log")
        if not os.path.exists(path):
            continue
        events = read_trace(path)
        frames = [t for t, kind, _ in events if kind == "frame"]
        first = frames[0] if frames else float("inf")
        # What the program made or loaded before its first frame went out;
        # what it does after that frame costs the start-up nothing.
        before = [(t, kind, a) for t, kind, a in events if t <= first]
        windows = [(int(a[0]), int(a[1])) for _, kind, a in before if kind == "window"]
        runs.append({
            "round": run.get("round", i),
            "frame_ms": frames[0] if frames else None,
            # Qt's own helper windows (client leader, selection owner) are
            # 1 x 1 or 3 x 3; anything larger is a window of the program.
            "windows": [w for w in windows if w[0] > 3 and w[1] > 3],
            "pictures": sorted(f"{a[0]}x{a[1]}" for _, kind, a in before if kind == "png"),
            "fonts": sorted({os.path.basename(a[0]) for _, kind, a in before if kind == "font"}),
        })
    return runs


def paired_ratio(floor_runs, our_runs, key, rounds=2000):
    """The median of the program's time over the floor's in the same round
    (the two ran one after the other, under the same load), and a 95 %
    interval of that median by resampling the rounds with a fixed seed."""
    floor = {r.get("round", i): r.get(key) for i, r in enumerate(floor_runs)}
    ratios = [r[key] / floor[r.get("round", i)] for i, r in enumerate(our_runs)
              if r.get(key) is not None and floor.get(r.get("round", i))]
    if len(ratios) < 5:
        return None
    draw = random.Random(1)
    medians = sorted(statistics.median(draw.choices(ratios, k=len(ratios)))
                     for _ in range(rounds))
    return statistics.median(ratios), (medians[int(rounds * 0.025)],
                                       medians[int(rounds * 0.975) - 1])


def instructions(out, label):
    """Instructions callgrind counted up to the program's first frame: the
    first dump, made when the first backing-store flush returned."""
    folder = os.path.join(out, "callgrind")
    try:
        names = sorted(n for n in os.listdir(folder) if n.startswith(label + ".") and n.endswith(".1"))
    except OSError:
        return None
    for name in names:
        with open(os.path.join(folder, name)) as f:
            for line in f:
                if line.startswith("summary:"):
                    return int(line.split()[1])
    return None


def bench_rows(data):
    """Benchmarks by name; of repeated ones, the median of the repetitions."""
    rows, medians = {}, {}
    for b in (data or {}).get("benchmarks", []):
        if "error_occurred" in b:
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = b
        else:
            rows.setdefault(name, b)
    rows.update(medians)
    return rows


def in_ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def main(out):
    lines = []
    row = lambda *cells: lines.append("| " + " | ".join(cells) + " |")
    row("Figure", "Floor", "Contabrio", "Ratio", "Goal", "Met")
    row("---", "---:", "---:", "---:", "---", "---")

    def ratio_row(name, floor, ours, unit, goal=1.10, digits=1, scale=1.0, paired=None):
        if floor is None or ours is None:
            row(name, fmt(floor and floor * scale, digits), fmt(ours and ours * scale, digits),
                "n/a", f"≤ {goal:.2f} × floor" if goal else "", "not run")
            return
        r = ours / floor
        shown = f"{r:.2f}"
        if paired:
            r, (low, high) = paired
            shown = f"{r:.3f} ({low:.2f}–{high:.2f})"
        row(name, f"{floor * scale:.{digits}f} {unit}", f"{ours * scale:.{digits}f} {unit}",
            shown, f"≤ {goal:.2f} × floor" if goal else "(shown)",
            ("yes" if r <= goal else "**no**") if goal else "")

    startup = load(os.path.join(out, "startup.json"))
    summary = (startup or {}).get("summary", {})
    med = lambda label, key: (summary.get(label, {}).get(key) or {}).get("median")
    n = (summary.get("floor", {}).get("startup_ms") or {}).get("n", 0)
    runs = (startup or {}).get("runs", {})
    paired = lambda key: paired_ratio(runs.get("floor", []), runs.get("contabrio", []), key)
    # The main window maps and paints within 3 % of the floor's time. The
    # ratio is the median of the runs' ratios round by round, with its 95 %
    # interval: single runs spread by a quarter with the machine's load.
    ratio_row(f"Window viewable, median of {n}", med("floor", "startup_ms"),
              med("contabrio", "startup_ms"), "ms", goal=1.03, paired=paired("startup_ms"))
    ratio_row("First painted frame on screen", med("floor", "paint_ms"),
              med("contabrio", "paint_ms"), "ms", goal=1.03, paired=paired("paint_ms"))
    ratio_row("Instructions to the first frame (callgrind)", instructions(out, "floor"),
              instructions(out, "contabrio"), "M", goal=1.03, scale=1e-6)

    trace = load(os.path.join(out, "trace.json"))
    traced = {}
    for label in ("floor", "contabrio"):
        traced[label] = trace_figures(out, label, (trace or {}).get("runs", {}).get(label, []))
    frame = {k: median([r["frame_ms"] for r in v]) for k, v in traced.items()}
    tn = len(traced["floor"])
    ratio_row(f"First frame sent (traced, median of {tn})", frame["floor"], frame["contabrio"],
              "ms", paired=paired_ratio(traced["floor"], traced["contabrio"], "frame_ms"))
    ratio_row("Resident memory after 1 s", med("floor", "rss_kb"), med("contabrio", "rss_kb"),
              "MiB", scale=1 / 1024)
    ratio_row("Proportional memory after 1 s", med("floor", "pss_kb"), med("contabrio", "pss_kb"),
              "MiB", scale=1 / 1024)
    ratio_row("Peak resident memory", med("floor", "hwm_kb"), med("contabrio", "hwm_kb"), "MiB",
              goal=None, scale=1 / 1024)
    ratio_row("CPU time to settle", med("floor", "cpu_ms"), med("contabrio", "cpu_ms"), "ms",
              goal=None)

    def first(label, key):
        return traced[label][0][key] if traced[label] else None

    fw, cw = first("floor", "windows"), first("contabrio", "windows")
    if cw is not None:
        row("Windows made before the first frame (X)", str(len(fw or [])), str(len(cw)), "", "main window only",
            "yes" if len(cw) == 1 else "**no**")
    fp, cp = first("floor", "pictures"), first("contabrio", "pictures")
    ff, cf = first("floor", "fonts"), first("contabrio", "fonts")
    def beyond(ours, floor):
        extra = collections.Counter(ours) - collections.Counter(floor or [])
        return "beyond the floor: " + (", ".join(
            f"{k} ×{n}" if n > 1 else k for k, n in sorted(extra.items())) or "none")

    if cp is not None:
        row("Pictures decoded before the first frame", str(len(fp or [])), str(len(cp)), "", "", beyond(cp, fp))
    if cf is not None:
        row("Font files opened before the first frame", str(len(ff or [])), str(len(cf)), "", "",
            beyond(cf, ff))

    model = bench_rows(load(os.path.join(out, "model.json")))
    quiz = [b for name, b in model.items() if name.startswith("WholeQuiz/") and "observed:0" in name]
    if quiz:
        worst = max(quiz, key=in_ms)
        row("Model: whole 32,767-answer quiz (slowest kind)", "", f"{in_ms(worst):.1f} ms", "",
            "< 20 ms", "yes" if in_ms(worst) < 20 else "**no**")
        row("Model: one answer", "", f"{worst['per_answer'] * 1e9:.0f} ns", "", "", "")
    else:
        row("Model: whole 32,767-answer quiz", "", "not run", "", "< 20 ms", "not run")

    window = bench_rows(load(os.path.join(out, "window.json")))
    enter = [b for name, b in window.items() if name.startswith("EnterToNextQuestion")]
    if enter:
        worst = max(enter, key=lambda b: b["median_us"])
        row("Windows: Enter to next question repainted, median", "",
            f"{worst['median_us']:.0f} µs", "", "< 1 ms",
            "yes" if worst["median_us"] < 1000 else "**no**")
    else:
        row("Windows: Enter to next question repainted", "", "not run", "", "< 1 ms", "not run")
    key = next((b for name, b in window.items() if name.startswith("KeyAtTheEndOfAMebibyteName")),
               None)
    if key:
        # A key answers at once when its echo comes within a frame or two.
        row("Windows: a key at the end of a 1 MiB name, repainted, median", "",
            f"{key['median_ms']:.1f} ms", "", "< 50 ms", "yes" if key["median_ms"] < 50 else "**no**")
        row("Windows: paints of that box in 2 s with no input", "", f"{key['idle_paints_2s']:.0f}",
            "", "caret blinks only", "")
    else:
        row("Windows: a key at the end of a 1 MiB name", "", "not run", "", "< 50 ms", "not run")
    lazy = next((b for name, b in window.items() if name.startswith("StartUp")), None)
    if lazy:
        row("Qt windows after start-up (offscreen)", "", f"{lazy['top_level_windows']:.0f}", "",
            "1", "yes" if lazy["top_level_windows"] == 1 else "**no**")

    print("\n".join(lines))
    for label in ("floor", "contabrio"):
        if traced[label]:
            r = traced[label][0]
            print(f"\n{label}: pictures {', '.join(r['pictures']) or 'none'}; "
                  f"fonts {', '.join(r['fonts']) or 'none'}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/results")
