#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the includes inside a folder run one way: no unit (a header
and its sources, the platform files of one header counted as one) includes
one that includes it back, directly or through the headers it needs.

    one_way.py ROOT FOLDER...

FOLDER is relative to ROOT, the project root, as the includes are written.
Prints each pair that runs both ways, with the includes that close the
circle, and fails if there is one."""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
PLATFORM = re.compile(r"_(x11|win64|other)$")


def unit(path):
    """The unit a file belongs to: its folder and name, without the ending
    or a platform's suffix."""
    stem = PLATFORM.sub("", Path(path).stem)
    return str(Path(path).parent / stem)


def arrows(root, folders):
    """The includes from unit to unit within the folders, each with the file
    that makes it."""
    found = {}
    for folder in folders:
        for source in sorted((root / folder).glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            here = unit(source.relative_to(root))
            for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if str(Path(included).parent) not in folders:
                    continue
                there = unit(included)
                if there != here:
                    found.setdefault(here, {}).setdefault(there, str(source.relative_to(root)))
    return found


def path(found, start, goal):
    """The units from start to goal along the arrows, or None."""
    came = {start: None}
    todo = [start]
    while todo:
        at = todo.pop(0)
        if at == goal:
            steps = []
            while at is not None:
                steps.append(at)
                at = came[at]
            return steps[::-1]
        for there in found.get(at, {}):
            if there not in came:
                came[there] = at
                todo.append(there)
    return None


def main():
    root = Path(sys.argv[1])
    folders = sys.argv[2:]
    found = arrows(root, folders)
    circles = []
    for here, theirs in sorted(found.items()):
        for there, source in sorted(theirs.items()):
            back = path(found, there, here)
            if back:
                circles.append(f"{here} -> {there} ({source}), and back: {' -> '.join(back)}")
    for circle in circles:
        print(circle)
    if circles:
        print(f"{len(circles)} include(s) run back up inside {', '.join(folders)}")
        return 1
    print(f"the includes inside {', '.join(folders)} run one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
