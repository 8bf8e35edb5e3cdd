"""Scenario-script commands that trace a tracing page's digit along its centre lines, as a
finger does: a press at the start of each stroke, a move every few pixels, a lift at its
end. Shared by scripts/tracing-screens.py and scripts/retrace-scenarios.py."""

import json
import math
import os

CENTRE_LINES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                            "activities", "draw", "centre_lines.json")
PAGE_CLASS = {"ipad": "DrawNumber", "iphone": "DrawNumberIphone"}
STEP = 3.0  # how far apart the finger reports its moves, in pixels


def centre_lines():
    with open(CENTRE_LINES, encoding="utf-8") as f:
        return json.load(f)


def densified(stroke):
    out = [stroke[0]]
    for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
        n = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / STEP))
        out += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]
    return [(round(x), round(y)) for x, y in out]


def trace(strokes, upto=1.0, shot=None, at=0.5):
    """The commands tracing the strokes in writing order, lifting the finger once `upto`
    of all the moves are made; `shot` (a file name) is taken after `at` of them."""
    moves = [densified(s) for s in strokes]
    total = sum(len(m) for m in moves)
    last, when = round(total * upto), round(total * at)
    out, done = [], 0
    for m in moves:
        if done >= last:
            break
        out.append(f"down {m[0][0]} {m[0][1]}")
        for x, y in m:
            out.append(f"move {x} {y}")
            done += 1
            if shot and done == when:
                out.append(f"shot {shot}")
            if done >= last:
                break
        out.append(f"up {x} {y}")
    return out
