#!/usr/bin/env python3
"""Writes anew the finger's moves of the tracing scenarios from the digits' centre lines
(tests/activities/draw/centre_lines.json), after scripts/generate-digit-art.py has moved
them. In a scenario script a line

    # trace LAYOUT page N [upto F] [shot FILE]

stands before the moves that trace page N of that layout in writing order; the lines of
presses, moves, lifts and shots that follow it are replaced with a trace along the centre
lines that lifts the finger after the share F of the moves (default all) and takes the
shot FILE half way.

Usage: scripts/retrace-scenarios.py SCRIPT...
"""

import os
import re
import sys

from tracing_moves import PAGE_CLASS, centre_lines, trace

MARK = re.compile(r"^# trace (ipad|iphone) page (\d+)(?: upto ([\d.]+))?(?: shot (\S+))?$")
TRACED = re.compile(r"^(down|move|up|shot) ")


def retraced(text, lines):
    out, skipping = [], False
    for line in text.splitlines():
        if skipping and TRACED.match(line):
            continue
        skipping = False
        out.append(line)
        m = MARK.match(line)
        if m:
            layout, page, upto, shot = m.groups()
            out += trace(lines[PAGE_CLASS[layout]][page], float(upto or 1), shot)
            skipping = True
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    lines = centre_lines()
    for name in sys.argv[1:]:
        path = os.path.realpath(name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "# trace " not in text:
            sys.exit(f"{name}: no '# trace' line")
        with open(path, "w", encoding="utf-8") as f:
            f.write(retraced(text, lines))


if __name__ == "__main__":
    main()
