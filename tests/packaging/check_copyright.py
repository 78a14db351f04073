#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a Debian copyright file is machine-readable (format 1.0):
the header names the format, every Files paragraph has its files, copyright
and licence, every licence named without its text has a paragraph of its
own with the text, and the files of the program are under the GPL 3 or
later.

    check_copyright.py COPYRIGHT_FILE"""

import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
HEADER_FIELDS = {"Format", "Upstream-Name", "Upstream-Contact", "Source", "Disclaimer",
                 "Comment", "License", "Copyright", "Files-Excluded"}
FILES_FIELDS = {"Files", "Copyright", "License", "Comment"}
LICENSE_FIELDS = {"License", "Comment"}


def paragraphs(text):
    """Paragraphs as lists of (field, first line, continuation lines)."""
    result, current = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            if current:
                result.append(current)
            current = []
        elif line[0] in " \t":
            if not current:
                raise ValueError(f"line {number}: a continuation line opens a paragraph")
            current[-1][2].append(line.strip())
        else:
            match = re.match(r"([!-9;-~][!-9;-~]*):(.*)$", line)
            if not match:
                raise ValueError(f"line {number}: neither a field nor a continuation: {line!r}")
            current.append((match.group(1), match.group(2).strip(), []))
    if current:
        result.append(current)
    return result


def check(text):
    errors = []
    paras = paragraphs(text)
    if not paras:
        return ["the file is empty"]
    fields = []
    for i, para in enumerate(paras):
        names = [f for f, _, _ in para]
        dupes = {n for n in names if names.count(n) > 1}
        if dupes:
            errors.append(f"paragraph {i + 1} repeats {', '.join(sorted(dupes))}")
        fields.append({f: (first, more) for f, first, more in para})
    header, rest = fields[0], fields[1:]
    if header.get("Format", ("", []))[0] != FORMAT:
        errors.append(f"the header does not name the format {FORMAT}")
    if set(header) - HEADER_FIELDS - {f for f in header if f.startswith("X-")}:
        errors.append(f"unknown header fields: {sorted(set(header) - HEADER_FIELDS)}")

    named, texts = set(), set()
    files_paras = [p for p in rest if "Files" in p]
    if not files_paras:
        errors.append("no Files paragraph")
    elif files_paras[0]["Files"][0] != "*":
        errors.append("the first Files paragraph is not 'Files: *'")
    for p in rest:
        allowed = FILES_FIELDS if "Files" in p else LICENSE_FIELDS
        unknown = {f for f in p if f not in allowed and not f.startswith("X-")}
        if unknown:
            errors.append(f"unknown fields {sorted(unknown)} in a paragraph")
        if "License" not in p or not p["License"][0]:
            errors.append(f"a paragraph without a licence name: {p}")
            continue
        name, body = p["License"]
        if "Files" in p:
            if not p.get("Copyright", ("", []))[0]:
                errors.append(f"'Files: {p['Files'][0]}' names no copyright")
            named.update(re.split(r"\s+(?:or|and)\s+", name))
        if body:
            texts.add(name)
        elif "Files" not in p:
            errors.append(f"the licence paragraph {name} has no text")
    for name in sorted(named - texts):
        errors.append(f"the licence {name} is named but its text is nowhere")
    if files_paras and files_paras[0].get("License", ("", []))[0] != "GPL-3.0-or-later":
        errors.append("the program's files are not under GPL-3.0-or-later")
    return errors


def main(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        errors = check(text)
    except ValueError as error:
        errors = [str(error)]
    for e in errors:
        print(f"{path}: {e}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
