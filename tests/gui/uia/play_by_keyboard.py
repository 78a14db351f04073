#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind child's game on Windows, played under Wine by the keyboard alone,
with a stand-in UI Automation core that logs what the program raises to a
screen reader (uiautomationcore.cpp) and a helper that asks each window for
its elements as a reader does (reader_connects.cpp). Runs on an X display
with a window manager (scripts/on-xvfb --wm):

  play_by_keyboard.py WINE FOLDER UIA_DLL READER CHECKER WORK

FOLDER is the packaged program's folder, UIA_DLL the stand-in core, READER
and CHECKER the helper and check_heard.exe, WORK a scratch folder, where
raises.log (every raise), steps.tsv (the steps' ranges of it),
transcript.txt (each step and what a reader says in it) and a screenshot
of each window as it first shows in each language stay.

As the child hears the questions, the player reads their operands from the
raises; the steps are checked by check_heard against the program's own
spoken texts.
"""

import os
import re
import shutil
import subprocess
import sys
import time

QUESTION = re.compile(r"^(?:Quanto fa|How much is) (\d+) \S.*? (\d+)\?$")
SYMBOL = {"addition": "+", "subtraction": "-", "multiplication": "X", "division": ":"}
TITLE = {
    "main": {"it": "Contabrio le 4 operazioni!", "en": "Contabrio le 4 operazioni!"},
    "question": {"it": "Forza, cerca di rispondere correttamente!", "en": "Give the right answer!"},
    "result": {"it": "Risultato", "en": "Risultato"},
    "message": {"it": "Contabrio", "en": "Contabrio"},
    "overflow": {"it": "Chiudo il programma?", "en": "Chiudo il programma?"},
    "instructions": {"it": "Brevi istruzioni", "en": "Simple information"},
    "author": {"it": "Informazioni sull'autore", "en": "Informazioni sull'autore"},
}
RADIO = {"it": ["Addizioni", "Sottrazioni", "Moltiplicazioni", "Divisioni"],
         "en": ["Additions", "Subtractions", "Multiplications", "Divisions"]}
OPERATIONS = ["addition", "subtraction", "multiplication", "division"]
BOX = {"name": {"it": "Mi Chiamo", "en": "My Name is"},
       "largest": {"it": "Addendi o fattori fino a", "en": "Numbers below"},
       "questions": {"it": "Voglio fare operazioni", "en": "I want questions"}}


class PlayError(Exception):
    pass


def answer_of(operation, a, b):
    return {"addition": a + b, "subtraction": a - b, "multiplication": a * b,
            "division": a // b if b else 0}[operation]


class Raises:
    """The stand-in core's log, read as a reader hears it."""

    def __init__(self, path):
        self.path = path

    def size(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def lines(self, first=0, end=None):
        with open(self.path, "rb") as log:
            data = log.read()
        return data[first:end].decode("utf-8", "replace").splitlines()

    def said(self, first=0, end=None):
        """(what, text) a reader says of each raise."""
        out = []
        for line in self.lines(first, end):
            f = line.split("\t")
            if f[0] == "notification" and len(f) >= 7:
                out.append(("notification", f[1]))
            elif f[0] == "event" and f[1] == "FocusChanged" and len(f) >= 7:
                what = "focus" if f[5] == "1" else "focus (without the keyboard focus)"
                out.append((what, " / ".join(t for t in (f[3], f[4]) if t not in ("", "-"))))
        return out

    def focused(self):
        """The name of the element the last focus event gave the focus."""
        for line in reversed(self.lines()):
            f = line.split("\t")
            if f[0] == "event" and f[1] == "FocusChanged" and len(f) >= 7 and f[5] == "1":
                return f[3]
        return None

    def quiet(self, since, seconds=0.8, first_word=2.0, limit=20):
        start = time.monotonic()
        size, changed = self.size(), time.monotonic()
        while time.monotonic() - start < limit:
            time.sleep(0.1)
            now = self.size()
            if now != size:
                size, changed = now, time.monotonic()
            wait = seconds if size > since else first_word
            if time.monotonic() - changed >= wait:
                return


class Play:
    def __init__(self, work, program):
        self.raises = Raises(os.path.join(work, "raises.log"))
        self.steps_path = os.path.join(work, "steps.tsv")
        self.transcript = open(os.path.join(work, "transcript.txt"), "w", encoding="utf-8")
        self.steps = open(self.steps_path, "w", encoding="utf-8")
        self.program = program
        self.language = "it"
        self.question = None
        self.work = work
        self.shot = set()

    def focus_title(self):
        r = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                           capture_output=True, text=True)
        return r.stdout.strip()

    def await_window(self, kind, shown=True, seconds=30):
        title = TITLE[kind][self.language]
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if (self.focus_title() == title) == shown:
                return
            if self.program.poll() is not None:
                raise PlayError(f"the program ended waiting for {kind}")
            time.sleep(0.1)
        raise PlayError(f"the window {kind} ({title}) {'never took' if shown else 'kept'} the "
                        f"focus (focus: {self.focus_title()})")

    def step(self, kind, keys=(), window=None, gone=None, **facts):
        since = self.raises.size()
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        if window:
            self.await_window(window)
        if gone:
            self.await_window(gone, shown=False)
        self.raises.quiet(since)
        end = self.raises.size()
        if window and (window, self.language) not in self.shot:
            # The first time each window shows in a language, the screen.
            self.shot.add((window, self.language))
            subprocess.run(["import", "-window", "root",
                            os.path.join(self.work, f"{window}-{self.language}.png")])
        said = self.raises.said(since, end)
        if kind == "question":
            self.question = None
            for what, text in said:
                m = QUESTION.match(text.split(" / ")[0])
                if m:
                    self.question = (int(m.group(1)), int(m.group(2)))
            a, b = self.question or ("?", "?")
            facts = {"symbol": SYMBOL[facts["operation"]], "a": a, "b": b}
        values = "\t".join(str(v) for v in facts.values())
        self.steps.write(f"{kind}\t{self.language}\t{since}\t{end}\t{values}\n")
        self.steps.flush()
        self.transcript.write(f"== {kind} {' '.join(keys)} {values}\n")
        for what, text in said:
            self.transcript.write(f"   {what}: {text}\n")
        self.transcript.flush()

    def tab_to(self, names, key="Tab", limit=16):
        """Presses Tab until the focus is on a control of one of the names."""
        for _ in range(limit):
            if self.raises.focused() in names:
                return
            self.step("tab", [key])
        raise PlayError(f"{key} never reached {names} (focus: {self.raises.focused()})")

    def type_into(self, box, text):
        self.tab_to([BOX[box][self.language]])
        self.step("typed", ["ctrl+a", "BackSpace"] + list(text))

    def choose(self, operation):
        """Tab to the option group (its checked button), then the arrows."""
        radios = RADIO[self.language]
        self.tab_to(radios)
        moves = OPERATIONS.index(operation) - radios.index(self.raises.focused())
        for _ in range(abs(moves)):
            self.step("arrow", ["Down" if moves > 0 else "Up"])
        if self.raises.focused() != radios[OPERATIONS.index(operation)]:
            raise PlayError(f"the arrows never reached {operation}")

    def answer(self, operation, wrong=False):
        a, b = self.question or (0, 0)
        return str(answer_of(operation, a, b) + (1 if wrong else 0))

    def quiz(self, operation, rights, name="Giulia"):
        self.choose(operation)
        self.step("question", ["Return"], window="question", operation=operation)
        right = 0
        for number in range(3):
            right += number in rights
            self.step("typed", list(self.answer(operation, number not in rights)))
            if number < 2:
                self.step("question", ["Return"], operation=operation)
            else:
                self.step("result", ["Return"], window="result", name=name, right=right, asked=3)
        self.step("closed", ["Return"], window="main")

    def wrong_entry(self, operation):
        self.choose(operation)
        self.step("question", ["Return"], window="question", operation=operation)
        self.step("typed", ["x"])
        self.step("message", ["Return"], window="message", message="answer")
        self.step("question", ["Return"], window="question", operation=operation)
        self.step("left", ["Escape"], window="main")

    def overflow(self):
        self.type_into("largest", "99998")
        self.type_into("questions", "50")
        self.choose("multiplication")
        self.step("question", ["Return"], window="question", operation="multiplication")
        for _ in range(45):
            a, b = self.question or (0, 0)
            self.step("typed", ["ctrl+a", "BackSpace", "0"])
            if a * b > 2**31 - 1:
                self.step("message", ["Return"], window="overflow", message="overflow")
                self.step("question", ["Escape"], window="question", operation="multiplication")
                break
            self.step("question", ["Return"], operation="multiplication")
        else:
            raise PlayError("no product overflowed in 45 questions")
        self.step("left", ["Escape"], window="main")
        self.type_into("largest", "10")
        self.type_into("questions", "3")

    def game(self):
        self.step("greeting", window="main")
        self.type_into("name", "Giulia")
        self.type_into("questions", "3")
        self.quiz("addition", {0, 1, 2})
        self.quiz("subtraction", {0, 2})
        self.quiz("multiplication", {1})
        self.quiz("division", set())
        self.wrong_entry("division")
        self.overflow()
        self.step("instructions", ["F1"], window="instructions")
        self.step("closed", ["Return"], window="main")
        self.step("author", ["F2"], window="author")
        self.step("closed", ["alt+F4"], window="main")
        self.step("menu", ["alt+p"])
        self.language = "en"
        self.step("switched", ["Return"], box="questions")
        self.quiz("multiplication", {0, 1})
        self.step("instructions", ["F1"], window="instructions")
        self.step("closed", ["Return"], window="main")


def main():
    wine, folder, dll, reader, checker, work = sys.argv[1:7]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;uiautomationcore=n",
               CONTABRIO_UIA_LOG="Z:" + os.path.join(work, "raises.log"))
    wineserver = os.path.join(os.path.dirname(wine), "wineserver")
    if not os.path.exists(wineserver):
        wineserver = "wineserver"
    subprocess.run([wine, "wineboot", "--init"], env=env, check=True, capture_output=True)
    subprocess.run([wineserver, "-w"], env=env, check=True)
    prefix = env["WINEPREFIX"]
    # Qt loads the core from the system folder only.
    shutil.copy(dll, os.path.join(prefix, "drive_c", "windows", "system32", "uiautomationcore.dll"))
    shutil.copytree(folder, os.path.join(prefix, "drive_c", "contabrio"))
    shutil.copy(reader, os.path.join(prefix, "drive_c", "reader_connects.exe"))
    subprocess.run([wineserver, "-p"], env=env, check=True)
    log = open(os.path.join(work, "program.log"), "w")
    reader_process = subprocess.Popen([wine, "C:\\reader_connects.exe"], env=env, stdout=log,
                                      stderr=subprocess.STDOUT)
    program = subprocess.Popen([wine, "C:\\contabrio\\contabrio.exe"], env=env, stdout=log,
                               stderr=subprocess.STDOUT)
    play = Play(work, program)
    status = 0
    try:
        play.game()
    except PlayError as error:
        print(f"FAIL: the game stopped: {error}")
        status = 1
    finally:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+c"])
        try:
            program.wait(20)
        except subprocess.TimeoutExpired:
            pass
        reader_process.kill()
        subprocess.run([wineserver, "-k"], env=env)
        play.steps.close()
        play.transcript.close()
    print(open(os.path.join(work, "transcript.txt"), encoding="utf-8").read())
    check = subprocess.run([wine, checker, "Z:" + os.path.join(work, "raises.log"),
                            "Z:" + play.steps_path], env=env)
    subprocess.run([wineserver, "-k"], env=env)
    return status or check.returncode


if __name__ == "__main__":
    sys.exit(main())
