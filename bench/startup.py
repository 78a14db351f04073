#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-ups of several programs, alternately, on an X server of their own.

    bench/startup.py --probe build/bench/bench/startup -n 21 --warmup 2 \\
        --json out.json --cmd floor PROGRAM --cmd contabrio PROGRAM

Runs on the display it is given, which bench/run makes with
scripts/on-xvfb --wm (Xvfb 1280x1024x24, 96 dpi, a free display number,
openbox). It runs each command --warmup times, then -n rounds of one start-up of
each command in turn (A B A B ...), so that drift in the machine's load
falls on all alike. Each start-up is one run of bench/startup.c (window
viewable, first painted frame, memory after settling, CPU time); the runs
share a fresh home and runtime folder and have no session bus. Prints the medians and writes every
run and the summaries as JSON. A --cmd of one word is split as the shell
would, without running one: "sh -c '...exec PROGRAM'" for an environment
set at the start."""

import argparse
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

FIGURES = ("startup_ms", "paint_ms", "rss_kb", "pss_kb", "hwm_kb", "cpu_ms")


def one_run(args, command, env):
    argv = shlex.split(command)
    cmd = [args.probe, "--settle", str(args.settle), "--timeout", str(args.timeout)]
    if args.no_paint:
        cmd.append("--no-paint")
    done = subprocess.run(cmd + ["--"] + argv, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        return None
    return json.loads(done.stdout)


def summary(runs):
    result = {}
    for key in FIGURES:
        values = [r[key] for r in runs if r.get(key) is not None and r[key] >= 0]
        if values:
            result[key] = {"median": statistics.median(values), "min": min(values),
                           "max": max(values), "n": len(values)}
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--probe", required=True, help="the bench/startup.c program")
    parser.add_argument("-n", type=int, default=21, help="measured start-ups of each command")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured start-ups of each")
    parser.add_argument("--settle", type=int, default=1000, help="ms after the paint")
    parser.add_argument("--timeout", type=int, default=10000, help="ms to wait for the window")
    parser.add_argument("--no-paint", action="store_true", help="do not wait for the paint")
    parser.add_argument("--json", help="where to write every run and the summaries")
    parser.add_argument("-q", action="store_true", help="print no table")
    parser.add_argument("--cmd", nargs=2, action="append", metavar=("LABEL", "COMMAND"),
                        required=True)
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        parser.error("no DISPLAY: run it under scripts/on-xvfb --wm")
    work = tempfile.mkdtemp(prefix="contabrio-startup-")
    try:
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   QT_QPA_PLATFORM="xcb",
                   # No session bus, neither the desktop's (whose services
                   # would vary from one machine to the next) nor one
                   # started on demand.
                   DBUS_SESSION_BUS_ADDRESS="disabled:")
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DESKTOP_STARTUP_ID",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR"):
            env.pop(name, None)

        for label, command in args.cmd:
            for _ in range(args.warmup):
                one_run(args, command, env)
        runs = {label: [] for label, _ in args.cmd}
        failures = 0
        for round_ in range(args.n):
            for label, command in args.cmd:
                run = one_run(args, command, env)
                if run is None:
                    failures += 1
                else:
                    # Runs of one round follow each other, under the same
                    # load: their ratio is steadier than any one run.
                    run["round"] = round_
                    runs[label].append(run)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    summaries = {label: summary(r) for label, r in runs.items()}
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"display": "Xvfb 1280x1024x24, 96 dpi, openbox", "runs": runs,
                       "summary": summaries, "failures": failures}, f, indent=1)
    if not args.q:
        print(f"{'':12} {'n':>3} " + " ".join(f"{k:>11}" for k in FIGURES))
        for label, s in summaries.items():
            cells = [f"{s[k]['median']:11.1f}" if k in s else f"{'n/a':>11}" for k in FIGURES]
            n = s.get("startup_ms", {}).get("n", 0)
            print(f"{label:12} {n:>3} " + " ".join(cells))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
