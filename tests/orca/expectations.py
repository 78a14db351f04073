# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind child must hear at each step of the game, as a table.

Each row names an expectation, the kind of step it is checked on and what
must be heard there: the words, in this order, though other words may come
between them, and, where the row says so, in a voice of the step's
language. The texts are written here as a child must hear them, apart from
the program's own catalogue, so that a wrong text there is caught too.
"""

import os

LEAD = {"it": "quanto fa", "en": "how much is"}
OPERATION = {
    "it": {"addition": "più", "subtraction": "meno", "multiplication": "per",
           "division": "diviso"},
    "en": {"addition": "plus", "subtraction": "minus", "multiplication": "times",
           "division": "divided by"},
}
GREETING = {
    "it": "Ciao Amico, io sono Pindolo! Sono un piccolo topolino amante del formaggio e della "
          "matematica. Se vuoi possiamo imparare insieme: che ne dici? Innanzitutto scrivi il "
          "tuo nome e gli altri dati, e poi possiamo cominciare il gioco!",
}
INSTRUCTIONS = {
    "it": "Inseriste il vostro nome e gli altri dati, poi cliccate sul SI. Il programma vi "
          "sottoporrà un certo numero di operazioni e alla fine vi dirà a quante avete "
          "risposto correttamente. Divertirsi è il miglior metodo per imparare!",
    "en": "Write your name and insert the other information then push YES. Pindolo will ask "
          "some rules and at the end it will tell you how many of them you answered right. "
          "Enjoying is the best way to learn!",
}
# The author's name is a build setting, which the test is given.
AUTHOR = "Informazioni sull'autore Autore " + os.environ.get("CONTABRIO_AUTHOR_NAME", "Nome Cognome")
MESSAGES = {
    "answer": "Il valore immesso non è un valore intero valido. Riprova!",
    "start": "Il valore immesso come numero di domande o come valore massimo dei dati è "
             "probabilmente errato o troppo elevato. Riprovate.",
    "overflow": "Purtroppo il valore massimo immesso è troppo elevato. Chiudere il programma e "
                "riprovare con un valore più basso! Chiudo il programma?",
}
RESULT = {"it": "hai risposto correttamente a {right} {questions} su {asked} voto {mark}",
          "en": "you answered in the right way to {right} {questions} of {asked} mark {mark}"}
QUESTIONS = {("it", True): "domanda", ("it", False): "domande",
             ("en", True): "question", ("en", False): "questions"}
# An English mark in words: "6.67" reaches a voice as "6 .67".
ENGLISH_NUMBERS = "zero one two three four five six seven eight nine ten".split()
ENCOURAGEMENT = {("it", True): "Continua così", ("it", False): "Puoi fare di meglio",
                 ("en", True): "Ok, you are good", ("en", False): "You can do better"}


def spoken_mark(right, asked, language):
    """The mark as a child understands it: rounded to two decimals, whole
    without decimals; in Italian with its decimal comma ("6,67"), in English
    in words ("six point six seven")."""
    mark = round(right / asked * 10, 2)
    text = f"{mark:.2f}".rstrip("0").rstrip(".")
    if language == "it":
        return text.replace(".", ",")
    whole, _, fraction = text.partition(".")
    said = [ENGLISH_NUMBERS[int(whole)]]
    if fraction:
        said += ["point"] + [ENGLISH_NUMBERS[int(digit)] for digit in fraction]
    return " ".join(said)


def question(f):
    a, b = f["operands"]
    return f"{LEAD[f['language']]} {a} {OPERATION[f['language']][f['operation']]} {b}"


def result(f):
    mark = spoken_mark(f["right"], f["asked"], f["language"])
    good = f["right"] / f["asked"] * 10 >= 6
    questions = QUESTIONS[(f["language"], f["right"] == 1)]
    return (f"{f['name']} " + RESULT[f["language"]].format(**f, mark=mark, questions=questions)
            + " " + ENCOURAGEMENT[(f["language"], good)])


def encouragement(f):
    return ENCOURAGEMENT[(f["language"], f["right"] / f["asked"] * 10 >= 6)]


# Marks that only look right, as a reader says them: never heard from a
# name or a description (a text's own content may hold them).
NOISE = "puntini di sospensione; barra e; trattino"

# name, kind of step ("any" for every step), what must be heard, and how:
#   "words": the words in this order;
#   "voice": the words in this order, each said by a voice of the step's language;
#   "once":  the words in this order, and not a second time in the step;
#   "never": none of the phrases (split by ";"), their words side by side.
EXPECTED = [
    ("no marks read", "any", lambda f: NOISE, "never"),
    ("greeting", "greeting", lambda f: GREETING[f["language"]], "words"),
    ("question", "question", question, "words"),
    ("question read once", "question", question, "once"),
    ("question in its language's voice", "question", question, "voice"),
    ("typed answer", "typed", lambda f: " ".join(f["text"]), "words"),
    ("control reached by Tab named once", "tab", lambda f: f.get("focused", ""), "once"),
    ("value of a box reached by Tab read once", "tab", lambda f: f.get("value", ""), "once"),
    ("message", "message", lambda f: MESSAGES[f["message"]], "words"),
    ("result", "result", result, "words"),
    ("result read once", "result", encouragement, "once"),
    ("result in its language's voice", "result", result, "voice"),
    # Where-am-I (KP_Enter) and Tab in the result window: the result again.
    ("result again", "result again", result, "words"),
    ("result again once", "result again", encouragement, "once"),
    ("instructions", "instructions", lambda f: INSTRUCTIONS[f["language"]], "words"),
    ("instructions in its language's voice", "instructions",
     lambda f: INSTRUCTIONS[f["language"]], "voice"),
    ("author window", "author", lambda f: AUTHOR, "words"),
    # The text's line says who the author is: a name of its own came before it.
    ("author named once", "author", lambda f: "Autore sola lettura; Author sola lettura", "never"),
]

# Expectations the program does not meet yet, by name and language: while
# one is listed here its failure is reported and does not fail the test; a
# listed one that is met is reported too, to be taken off the list.
PENDING = {
    # Orca 43 takes a voice's language only from a text's attributes, and
    # Qt 6.4 gives names, descriptions and notifications none: English is
    # read with the desktop's Italian voice.
    ("question in its language's voice", "en"),
    ("result in its language's voice", "en"),
    ("instructions in its language's voice", "en"),
}


def _never(phrases, heard):
    """None of the phrases' words side by side in what was heard."""
    said = [word for word, _ in heard]
    for phrase in phrases:
        n = len(phrase)
        if n and any(said[i:i + n] == phrase for i in range(len(said) - n + 1)):
            return False
    return True


def _find(wanted, heard, language=None):
    """The positions of the wanted words as a subsequence of what was heard,
    or None. With a language, only words said by a voice of it count."""
    positions, at = [], 0
    for word in wanted:
        while at < len(heard) and (heard[at][0] != word or
                                   (language and not heard[at][1].startswith(language))):
            at += 1
        if at == len(heard):
            return None
        positions.append(at)
        at += 1
    return positions


def check(steps, words):
    """Returns the missed expectations, the pending ones still missed and
    the pending ones now met, each a line naming the step and the words."""
    missed, pending_missed, pending_heard = [], [], []
    for number, step in enumerate(steps, 1):
        heard = [(word, language) for language, text in step["heard"] for word in words(text)]
        for name, kind, text_of, how in EXPECTED:
            if kind not in (step["kind"], "any"):
                continue
            facts = step["facts"]
            language = facts.get("language")
            if how == "never":
                phrases = [words(p) for p in text_of(facts).split(";")]
                found = [] if _never(phrases, heard) else None
                wanted = words(text_of(facts))
            else:
                wanted = words(text_of(facts))
                if not wanted:
                    continue
                found = _find(wanted, heard, language if how == "voice" else None)
            if found is not None and how == "once":
                found = None if _find(wanted, heard[found[-1] + 1:]) is not None else found
            key = (name, language)
            line = f"[{number}] {step['kind']}: {name} ({language}): {' '.join(wanted)}"
            if found is None:
                (pending_missed if key in PENDING else missed).append(line)
            elif key in PENDING:
                pending_heard.append(line)
    return missed, pending_missed, pending_heard
