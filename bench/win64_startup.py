#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-ups of the Windows program under Wine, beside a plain Win32 window
of the same size and the Qt floor, on the X server of DISPLAY.

    bench/win64_startup.py --probe build/bench/bench/startup --plain plain_window.exe \\
        --floor contabrio_floor.exe [-n 21] [--cold 5] [--json out.json] \\
        LABEL=PACKAGE_FOLDER...

bench/win64-startup builds what it needs and runs this under
scripts/on-xvfb --wm. Each PACKAGE_FOLDER is a package's folder as
scripts/win64-package leaves it (contabrio.exe with its Qt beside it); it is
copied with the floor put in it, so that the floor runs on that package's
own Qt. The plain window and, for each package, the floor and the program
then start in turn, round after round, in one Wine session: one prefix, its
wineserver kept running (-p) for every warm start-up. Each start-up is one
run of bench/startup.c (window viewable, first painted frame, memory,
threads and DLLs mapped after settling). Then --cold rounds of a first
start-up in a new prefix (a copy of one made by wineboot beforehand, its
wineserver started before the program). Prints the medians and the
round-by-round ratios to the plain window; writes every run as JSON."""

import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile


def wine_tools(wine):
    folder = os.path.dirname(wine)
    server = os.path.join(folder, "wineserver")
    return wine, server if os.path.exists(server) else shutil.which("wineserver")


def probe(args, exe, env):
    cmd = [args.probe, "--settle", str(args.settle), "--timeout", str(args.timeout), "--",
           args.wine, exe]
    # Into files, not pipes: the Wine services a first start-up starts keep
    # whatever they inherit open for as long as the session lasts.
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        code = subprocess.run(cmd, env=env, stdout=out, stderr=err, stdin=subprocess.DEVNULL).returncode
        out.seek(0)
        err.seek(0)
        if code != 0:
            sys.stderr.write(f"{exe}: {err.read()}")
            return None
        return json.loads(out.read())


def new_prefix(args, env, template, prefix):
    """A prefix copied from the template, its wineserver running."""
    shutil.rmtree(prefix, ignore_errors=True)
    shutil.copytree(template, prefix, symlinks=True)
    env = dict(env, WINEPREFIX=prefix)
    subprocess.run([args.wineserver, "-p"], env=env, check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return env


def end_prefix(args, env):
    subprocess.run([args.wineserver, "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run([args.wineserver, "-w"], env=env, stderr=subprocess.DEVNULL)


def paired_ratio(base_runs, runs, key, draws=2000):
    """Median over the rounds of the run's figure over the plain window's of
    the same round, with a 95 % interval by resampling the rounds."""
    base = {r["round"]: r[key] for r in base_runs}
    ratios = [r[key] / base[r["round"]] for r in runs if base.get(r["round"])]
    if len(ratios) < 3:
        return None
    draw = random.Random(1)
    medians = sorted(statistics.median(draw.choices(ratios, k=len(ratios))) for _ in range(draws))
    return statistics.median(ratios), medians[int(draws * 0.025)], medians[int(draws * 0.975) - 1]


def median(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None and r[key] >= 0]
    return statistics.median(values) if values else None


def table(programs, warm, cold):
    lines = ["| Program | Window | First paint | Window ratio | Paint ratio | Resident | Threads "
             "| DLLs | Cold window | Cold paint |",
             "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"]
    plain = programs[0][0]

    def ms(value):
        return "n/a" if value is None else f"{value:.0f} ms"

    def ratio(r):
        return "n/a" if r is None else f"{r[0]:.2f} ({r[1]:.2f}–{r[2]:.2f})"

    for label, _ in programs:
        runs = warm[label]
        rss = median(runs, "rss_kb")
        lines.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            label, ms(median(runs, "startup_ms")), ms(median(runs, "paint_ms")),
            "1" if label == plain else ratio(paired_ratio(warm[plain], runs, "startup_ms")),
            "1" if label == plain else ratio(paired_ratio(warm[plain], runs, "paint_ms")),
            "n/a" if rss is None else f"{rss / 1024:.1f} MiB",
            "n/a" if median(runs, "threads") is None else f"{median(runs, 'threads'):.0f}",
            "n/a" if median(runs, "dlls") is None else f"{median(runs, 'dlls'):.0f}",
            ms(median(cold[label], "startup_ms")), ms(median(cold[label], "paint_ms"))))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--probe", required=True, help="the bench/startup.c program")
    parser.add_argument("--wine", default="/usr/lib/wine/wine64")
    parser.add_argument("--plain", required=True, help="the plain Win32 window")
    parser.add_argument("--floor", required=True, help="the Qt floor, built for Windows")
    parser.add_argument("-n", type=int, default=21, help="warm rounds")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured start-ups of each")
    parser.add_argument("--cold", type=int, default=5, help="rounds of first start-ups")
    parser.add_argument("--settle", type=int, default=1000, help="ms after the paint")
    parser.add_argument("--timeout", type=int, default=30000, help="ms to wait for the window")
    parser.add_argument("--json", help="where to write every run")
    parser.add_argument("packages", nargs="+", metavar="LABEL=PACKAGE_FOLDER")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        parser.error("no DISPLAY: run it under scripts/on-xvfb --wm")
    args.wine, args.wineserver = wine_tools(args.wine)

    work = tempfile.mkdtemp(prefix="contabrio-win64-startup-")
    try:
        os.makedirs(os.path.join(work, "plain"))
        programs = [("plain Win32", shutil.copy(args.plain, os.path.join(work, "plain")))]
        for package in args.packages:
            label, _, folder = package.partition("=")
            copy = os.path.join(work, "package-" + label)
            shutil.copytree(folder, copy)
            floor = shutil.copy(args.floor, os.path.join(copy, "contabrio_floor.exe"))
            programs.append((f"Qt floor ({label})", floor))
            programs.append((label, os.path.join(copy, "contabrio.exe")))

        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS="disabled:",
                   WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DESKTOP_STARTUP_ID"):
            env.pop(name, None)

        template = os.path.join(work, "template")
        print("win64_startup: making a prefix with wineboot", file=sys.stderr)
        boot = dict(env, WINEPREFIX=template)
        subprocess.run([args.wine, "wineboot", "-i"], env=boot, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end_prefix(args, boot)

        warm = {label: [] for label, _ in programs}
        cold = {label: [] for label, _ in programs}
        failures = 0
        session = new_prefix(args, env, template, os.path.join(work, "session"))
        try:
            for label, exe in programs:
                for _ in range(args.warmup):
                    probe(args, exe, session)
            for round_ in range(args.n):
                for label, exe in programs:
                    run = probe(args, exe, session)
                    if run is None:
                        failures += 1
                        continue
                    run["round"] = round_
                    warm[label].append(run)
        finally:
            end_prefix(args, session)
        for round_ in range(args.cold):
            for label, exe in programs:
                fresh = new_prefix(args, env, template, os.path.join(work, "cold"))
                try:
                    run = probe(args, exe, fresh)
                finally:
                    end_prefix(args, fresh)
                if run is None:
                    failures += 1
                    continue
                run["round"] = round_
                cold[label].append(run)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if args.json:
        with open(args.json, "w") as f:
            json.dump({"warm": warm, "cold": cold, "failures": failures}, f, indent=1)
    print(f"Medians of {args.n} warm rounds in one Wine session and {args.cold} cold "
          "(first start-up in a new prefix); ratios to the plain window, round by round, "
          "with their 95 % interval; resident memory, threads and DLLs mapped "
          f"{args.settle} ms after the first paint.\n")
    print(table(programs, warm, cold))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
