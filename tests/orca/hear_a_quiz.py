#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind child plays the program with Orca, and the test checks what is heard.

    hear_a_quiz.py PROGRAM WORK-FOLDER

It starts a desktop of its own (desk.py), starts the program on it and plays
by key presses to the X server: a quiz of three questions for each
operation in Italian, a wrong answer and its message, a wrong largest operand
and its message, the overflow prompt, the instructions (F1)
and the author window (F2), the switch to English and one more quiz, and
the end by the menu. The question's operands, which the program draws at
random, are read from the accessibility tree. After each step it waits for
the speech to go quiet (with a cap) and keeps what was said in that step;
at the end it checks the expectations of expectations.py against it.

The transcript stays in WORK-FOLDER: transcript.txt (each step and what
was said in it, with the language of the voice), heard.tsv (the raw
utterances), verdict.txt (what was missed), steps.json (the steps, which
`hear_a_quiz.py --check WORK-FOLDER` checks again), orca-debug.log and a
screenshot of each window.
"""

import json
import os
import pathlib
import re
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from desk import Desk, DeskError  # noqa: E402
import expectations  # noqa: E402

# Speech counts as over after this long without a new utterance; a step
# after which nothing at all is said ends after FIRST_WORD seconds. No step
# may speak for longer than CAP seconds.
QUIET = float(os.environ.get("CONTABRIO_ORCA_QUIET", "1.0"))
FIRST_WORD = float(os.environ.get("CONTABRIO_ORCA_FIRST_WORD", "3"))
CAP = 30.0

TITLES = {
    "main": ("Contabrio le 4 operazioni!",),
    "question": ("Forza, cerca di rispondere correttamente!", "Give the right answer!"),
    "result": ("Risultato",),
    "instructions": ("Brevi istruzioni", "Simple information"),
    "author": ("Informazioni sull'autore",),
    "message": ("Contabrio",),
    "overflow": ("Chiudo il programma?",),
}
OPERATIONS = ("addition", "subtraction", "multiplication", "division")


class PlayError(RuntimeError):
    pass


def words(text):
    """The words of a text as they are compared: lower case, without accents,
    numbers whole with their decimal separator."""
    text = unicodedata.normalize("NFD", text.lower())
    text = "".join(c for c in text if not unicodedata.combining(c))
    return re.findall(r"\d+(?:[.,]\d+)*|[^\W\d_]+", text)


class Ear:
    """What the speech server was given, line by line."""

    def __init__(self, path):
        self.path = path

    def utterances(self):
        lines = self.path.read_text(encoding="utf-8", errors="replace").splitlines()
        return [tuple(line.split("\t", 1)) if "\t" in line else ("?", line) for line in lines]

    def mark(self):
        return len(self.utterances())

    def quiet(self, since):
        start = time.monotonic()
        count, changed = self.mark(), start
        while True:
            time.sleep(0.1)
            now = time.monotonic()
            current = self.mark()
            if current != count:
                count, changed = current, now
            if count > since and now - changed >= QUIET:
                return
            if count == since and now - start >= FIRST_WORD:
                return
            if now - start > CAP:
                raise PlayError(f"speech did not go quiet within {CAP:.0f} s")


class Tree:
    """The program's windows as a screen reader finds them on the bus."""

    def __init__(self, desk, application):
        os.environ.update(desk.env)  # the accessibility bus is found from these
        import pyatspi
        from gi.repository import Atspi
        self.pyatspi = pyatspi
        self.Atspi = Atspi
        self.application = application
        self.app = None

    def _app(self):
        deadline = time.monotonic() + 30
        while self.app is None:
            for app in self.pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == self.application:
                    app.setCacheMask(self.Atspi.Cache.NONE)
                    self.app = app
            if self.app is None and time.monotonic() > deadline:
                names = [a.name for a in self.pyatspi.Registry.getDesktop(0) if a is not None]
                raise PlayError(f"{self.application} is not on the accessibility bus: {names}")
            time.sleep(0.2)
        self.app.clearCache()
        return self.app

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def window(self, kind):
        """The showing window of that kind, else None."""
        for window in self._app():
            if window is not None and window.name in TITLES[kind] and self.showing(window):
                return window
        return None

    def wait_window(self, kind, seconds=20, shown=True):
        deadline = time.monotonic() + seconds
        while (self.window(kind) is not None) != shown:
            if time.monotonic() > deadline:
                state = "show" if shown else "close"
                raise PlayError(f"the {kind} window did not {state}")
            time.sleep(0.1)
        return self.window(kind)

    def descendants(self, node):
        for child in node:
            if child is None:
                continue
            yield child
            yield from self.descendants(child)

    def focused(self):
        focused = self.pyatspi.STATE_FOCUSED
        for window in self._app():
            if window is None or not self.showing(window):
                continue
            for node in self.descendants(window):
                if node.getState().contains(focused):
                    return node
        return None

    def answer_box(self):
        window = self.wait_window("question")
        boxes = [n for n in self.descendants(window) if n.getRoleName() == "text"]
        if not boxes:
            raise PlayError("the question window has no text box")
        return boxes[0]

    def question(self):
        """The two operands shown, as integers, and the box's text."""
        window = self.wait_window("question")
        labels = [n.name for n in self.descendants(window) if n.getRoleName() == "label"]
        boxes = [n for n in self.descendants(window) if n.getRoleName() == "text"]
        numbers = [int(n) for n in labels if re.fullmatch(r"-?\d+", n.strip())]
        if len(numbers) < 2 and boxes:
            numbers = [int(n) for n in re.findall(r"-?\d+", boxes[0].name)]
        if len(numbers) < 2:
            raise PlayError(f"no operands in the question window: {labels}")
        return numbers[0], numbers[1]


def answer_of(operation, a, b):
    return {"addition": a + b, "subtraction": a - b, "multiplication": a * b,
            "division": a // b if b else 0}[operation]


class Play:
    """Plays the program step by step and keeps what was heard in each step."""

    def __init__(self, desk, tree):
        self.desk = desk
        self.tree = tree
        self.ear = Ear(desk.heard)
        self.steps = []  # dicts: kind, facts, heard [(language, text)]
        self.language = "it"  # the display language

    def step(self, kind, keys=(), settle=None, **facts):
        since = self.ear.mark()
        for key in keys:
            self.desk.key(key)
        if settle:
            settle()
        self.ear.quiet(since)
        heard = self.ear.utterances()[since:]
        self.steps.append(dict(kind=kind, facts={"language": self.language, **facts},
                               heard=heard))
        self.desk.check_alive()
        return self.steps[-1]

    def tab_to(self, wanted, limit=12, key="Tab"):
        """Presses Tab until the focus is on the control that `wanted` picks."""
        for _ in range(limit):
            node = self.tree.focused()
            if node is not None and wanted(node):
                return
            step = self.step("tab", [key])
            node = self.tree.focused()
            if node is not None:
                step["facts"]["focused"] = node.name
                if node.getRoleName() == "text":
                    step["facts"]["value"] = node.queryText().getText(0, -1)
        raise PlayError("Tab never reached the wanted control")

    def main_boxes(self):
        window = self.tree.wait_window("main")
        return [n for n in self.tree.descendants(window) if n.getRoleName() == "text"]

    def type_into(self, index, text):
        """Empties the main window's text box of that tree index and types."""
        box = self.main_boxes()[index]
        target = (box.getRoleName(), box.getIndexInParent())
        self.tab_to(lambda n: (n.getRoleName(), n.getIndexInParent()) == target)
        keys = ["ctrl+a", "BackSpace"] + list(text)
        self.step("typed", keys, text=text)

    def choose(self, operation):
        """Tab to the option group, the arrows to the operation's button and
        Shift+Tab back to the start button, which is before the group."""
        self.tab_to(lambda n: n.getRoleName() == "radio button")
        radios = [n for n in self.tree.descendants(self.tree.wait_window("main"))
                  if n.getRoleName() == "radio button"]
        checked = [n.getState().contains(self.tree.pyatspi.STATE_CHECKED) for n in radios]
        moves = OPERATIONS.index(operation) - checked.index(True)
        for _ in range(abs(moves)):
            self.step("arrow", ["Down" if moves > 0 else "Up"])
        focused = self.tree.focused()
        if focused is None or focused.name != radios[OPERATIONS.index(operation)].name:
            raise PlayError(f"the arrows did not reach the button of {operation}")
        self.tab_to(lambda n: n.getRoleName() == "push button", key="shift+Tab")

    def quiz(self, language, operation, rights, name="Giulia"):
        """One quiz of three questions; the answers in `rights` are right,
        the others one too many."""
        self.choose(operation)
        asked = self.ask(["Return"], lambda: self.tree.wait_window("question"), language,
                         operation)
        right = 0
        for number in range(3):
            a, b = asked["facts"]["operands"]
            answer = answer_of(operation, a, b) + (0 if number in rights else 1)
            right += number in rights
            if self.tree.answer_box().queryText().characterCount:
                # What was left in the box (a quiz left after a wrong entry).
                self.step("cleared", ["ctrl+a", "BackSpace"])
            self.step("typed", [c for c in str(answer)], text=str(answer))
            if number < 2:
                asked = self.ask(["Return"], self._wait_answer_taken, language, operation)
            else:
                said = dict(language=language, name=name, right=right, asked=3)
                self.step("result", ["Return"], settle=lambda: self.tree.wait_window("result"),
                          **said)
                self.result_again(said)
                # After Tab: the focus is still on OK.
                self.desk.screenshot(f"result-{language}-{operation}")
        self.step("closed", ["Return"],
                  settle=lambda: self.tree.wait_window("result", shown=False))
        self.tree.wait_window("question", shown=False)

    def result_again(self, said):
        """Where-am-I (Orca's KP_Enter) and Tab in the result window, each
        of which must say the result again; the window stays."""
        for key in ("KP_Enter", "Tab"):
            self.step("result again", [key], key=key, **said)
            if self.tree.window("result") is None:
                raise PlayError(f"{key} closed the result window")

    def ask(self, keys, settle, language, operation):
        """A step after which a question is shown: its operands are read
        once it is there."""
        step = self.step("question", keys, settle=settle, language=language,
                         operation=operation)
        step["facts"]["operands"] = self.tree.question()
        return step

    def _wait_answer_taken(self):
        # Two questions in a row may be the same: the box's emptying shows the
        # answer was taken, and the labels are read after it.
        deadline = time.monotonic() + 20
        while True:
            if self.tree.answer_box().queryText().characterCount == 0:
                return
            if time.monotonic() > deadline:
                raise PlayError("the answer was not taken")
            time.sleep(0.1)

    def wrong_entry(self, language, operation):
        """Starts a quiz, types a letter as the answer, hears the message,
        closes it and then leaves the quiz by Esc."""
        self.choose(operation)
        self.ask(["Return"], lambda: self.tree.wait_window("question"), language, operation)
        self.step("typed", ["x"], text="x")
        self.step("message", ["Return"], settle=lambda: self.tree.wait_window("message"),
                  message="answer")
        self.desk.screenshot("message")
        self.ask(["Return"], lambda: self.tree.wait_window("message", shown=False), language,
                 operation)
        self.step("left", ["Escape"], settle=lambda: self.tree.wait_window("question", shown=False))

    def start_refused(self):
        """Letters for the largest operand: the main window's message, then
        the box put right again."""
        self.type_into(1, "abc")
        self.tab_to(lambda n: n.getRoleName() == "push button")
        self.step("message", ["Return"], settle=lambda: self.tree.wait_window("message"),
                  message="start")
        self.step("closed", ["Return"], settle=lambda: self.tree.wait_window("message", shown=False))
        self.type_into(1, "10")

    def overflow(self, language):
        """Multiplications of operands up to 99998, each answered 0, until a
        product is past what the program's whole numbers hold: the prompt,
        No (Esc), the question heard again; then the quiz left by Esc and the
        main window's boxes put back."""
        # Not 99999: Orca says a run of five equal characters as "5 caratteri
        # 9", its own way with repeats, which the check of words would miss.
        self.type_into(1, "99998")
        self.type_into(2, "50")
        self.choose("multiplication")
        self.ask(["Return"], lambda: self.tree.wait_window("question"), language, "multiplication")
        for _ in range(45):  # about half of the products overflow
            a, b = self.tree.question()
            if self.tree.answer_box().queryText().characterCount:
                self.step("cleared", ["ctrl+a", "BackSpace"])
            self.step("typed", ["0"], text="0")
            if a * b > 2**31 - 1:
                self.step("message", ["Return"], settle=lambda: self.tree.wait_window("overflow"),
                          message="overflow")
                self.desk.screenshot("overflow")
                self.ask(["Escape"], lambda: self.tree.wait_window("overflow", shown=False),
                         language, "multiplication")
                break
            self.ask(["Return"], self._wait_answer_taken, language, "multiplication")
        else:
            raise PlayError("no product overflowed in 45 questions")
        self.step("left", ["Escape"], settle=lambda: self.tree.wait_window("question", shown=False))
        self.type_into(1, "10")
        self.type_into(2, "3")

    def window_by_key(self, kind, key, close, language):
        self.step(kind, [key], settle=lambda: self.tree.wait_window(kind), language=language)
        self.desk.screenshot(f"{kind}-{language}")
        self.step("closed", [close], settle=lambda: self.tree.wait_window(kind, shown=False))

    def switch_language(self, language):
        # Alt+P opens the menu, whose first item switches the language.
        self.step("menu", ["alt+p"])
        self.language = language
        self.step("switched", ["Return"])

    def close(self):
        self.step("menu", ["alt+p"])
        self.step("menu", ["Up"])  # the last item, Chiudi
        self.desk.key("Return")
        try:
            status = self.desk.program.wait(30)
        except subprocess.TimeoutExpired:
            raise PlayError("the program did not end by the menu's Chiudi")
        if status != 0:
            raise PlayError(f"the program ended with status {status}")

    def game(self):
        self.step("greeting", settle=lambda: self.tree.wait_window("main"), language="it")
        self.desk.screenshot("main-it")
        self.type_into(0, "Giulia")
        self.type_into(2, "3")
        self.quiz("it", "addition", rights={0, 1, 2})
        self.quiz("it", "subtraction", rights={0, 2})
        self.quiz("it", "multiplication", rights={1})
        self.quiz("it", "division", rights=set())
        self.wrong_entry("it", "division")
        self.start_refused()
        self.overflow("it")
        self.window_by_key("instructions", "F1", "Return", "it")
        self.window_by_key("author", "F2", "alt+F4", "it")
        self.switch_language("en")
        self.desk.screenshot("main-en")
        self.quiz("en", "multiplication", rights={0, 1})
        self.window_by_key("instructions", "F1", "Return", "en")
        self.close()


def transcript(steps):
    lines = []
    for number, step in enumerate(steps, 1):
        facts = " ".join(f"{k}={v}" for k, v in step["facts"].items())
        lines.append(f"[{number}] {step['kind']} {facts}".rstrip())
        for language, text in step["heard"]:
            lines.append(f"    {language}: {text}")
    return "\n".join(lines) + "\n"


def verdict(steps, failure, work):
    """Checks what was heard against the expectations; prints and keeps
    the transcript and the findings. Returns the exit status."""
    missed, pending_missed, pending_heard = expectations.check(steps, words)
    lines = [f"pending, still not heard: {line}" for line in pending_missed]
    lines += [f"pending but heard now (take it off PENDING): {line}" for line in pending_heard]
    lines += [f"NOT HEARD: {line}" for line in missed]
    if failure:
        lines.append(f"FAILED: {failure}")
    lines.append("passed" if not (failure or missed) else "failed")
    (work / "transcript.txt").write_text(transcript(steps), encoding="utf-8")
    (work / "verdict.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(transcript(steps))
    print("\n".join(lines))
    print(f"transcript in {work / 'transcript.txt'}, findings in {work / 'verdict.txt'}")
    return 1 if failure or missed else 0


def main():
    # --check WORK-FOLDER checks a kept run again, as after a change of the
    # expectations.
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        work = pathlib.Path(sys.argv[2])
        kept = json.loads((work / "steps.json").read_text(encoding="utf-8"))
        return verdict(kept["steps"], kept["failure"], work)
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, work = sys.argv[1], pathlib.Path(sys.argv[2])
    desk = Desk(work)
    play = None
    failure = None
    started = time.monotonic()
    try:
        desk.start()
        desk.start_program(program)
        tree = Tree(desk, pathlib.Path(program).name)  # Qt names the application so
        play = Play(desk, tree)
        play.game()
    except (DeskError, PlayError) as error:  # anything else is a fault of the test's own
        failure = str(error)
        desk.dump_orca()
    finally:
        try:
            if play is not None:
                desk.screenshot("last")
        finally:
            desk.stop()
    steps = play.steps if play else []
    print(f"played in {time.monotonic() - started:.0f} s")
    (work / "steps.json").write_text(json.dumps({"steps": steps, "failure": failure}),
                                     encoding="utf-8")
    return verdict(steps, failure, work)


if __name__ == "__main__":
    sys.exit(main())
