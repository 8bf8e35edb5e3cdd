#!/usr/bin/env python3
"""Draws the digits of the game from one set of centre lines.

Every digit is a few strokes in the order a child writes them. From those strokes come:
  - the small digits of the iPad digit strip (assets/art/digit-strip/digit-N.svg);
  - the big tracing digits of both layouts (assets/art/draw/<layout>/): the visible
    picture, the filled shape that masks the child's drawing, and the dashed guide lines
    with a start dot and arrows showing which way to go;
  - the tracing pages' symbols (assets/symbols/draw-pages.json), with the invisible hit
    points spread along the strokes in writing order;
  - the centre lines in page coordinates (tests/activities/draw/centre_lines.json), which
    the tests trace with a finger.

Reruns give the same files. Usage: scripts/generate-digit-art.py
"""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

# ---------------------------------------------------------------------------------------
# Centre lines, in a box 1 unit high (y down), x from 0 to at most 0.62.

def ellipse(cx, cy, rx, ry, a0, a1, step=3.0):
    """Points of an elliptic arc from angle a0 to a1 (degrees; 0 right, 90 down)."""
    n = max(2, int(abs(a1 - a0) / step))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def line(*pts, step=0.02):
    """Points along straight segments through pts."""
    out = [pts[0]]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        out += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]
    return out


def cubic(p0, p1, p2, p3, n=40):
    pts = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t ** 2, t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def joined(*parts):
    out = list(parts[0])
    for p in parts[1:]:
        out += p[1:] if math.dist(out[-1], p[0]) < 1e-6 else p
    return out


W = 0.62  # the widest digit

STROKES = {
    # A flag up to the top, then straight down.
    1: [line((0.12, 0.22), (0.40, 0.0), (0.40, 1.0))],
    # Over the top, down to the corner, along the floor.
    2: [joined(ellipse(0.31, 0.27, 0.30, 0.27, 195, 365),
               line((0.31 + 0.30 * math.cos(math.radians(365)),
                     0.27 + 0.27 * math.sin(math.radians(365))), (0.0, 1.0), (W, 1.0)))],
    # Two bowls, one under the other.
    3: [joined(ellipse(0.30, 0.25, 0.30, 0.25, 205, 450),
               ellipse(0.30, 0.75, 0.32, 0.25, 270, 505))],
    # Down and across, then the long stroke down.
    4: [line((0.44, 0.0), (0.0, 0.68), (W, 0.68)),
        line((0.46, 0.18), (0.46, 1.0))],
    # Down, round the belly, then the hat on top.
    5: [joined(line((0.08, 0.0), (0.04, 0.44)),
               ellipse(0.30, 0.70, 0.31, 0.30, 230, 505)),
        line((0.08, 0.0), (W - 0.02, 0.0))],
    # Down the left side and round into the loop.
    6: [joined(cubic((0.56, 0.03), (0.30, -0.04), (0.0, 0.20), (0.0, 0.70)),
               ellipse(0.31, 0.70, 0.31, 0.30, 180, -180))],
    # Along the top, then down on the slant.
    7: [line((0.0, 0.0), (W, 0.0), (0.20, 1.0))],
    # Round the top the wrong way, then the bottom loop the other way, back up.
    8: [joined(ellipse(0.31, 0.24, 0.26, 0.24, -30, -270),
               ellipse(0.31, 0.74, 0.31, 0.26, 270, 630),
               ellipse(0.31, 0.24, 0.26, 0.24, 90, -30))],
    # The loop first, then down the right side.
    9: [joined(ellipse(0.30, 0.28, 0.30, 0.28, 0, -360),
               line((0.60, 0.28), (0.58, 1.0)))],
    # Round from the top, anticlockwise.
    0: [ellipse(0.31, 0.5, 0.31, 0.5, -90, -450)],
}

# Page order: pages 1 to 9, then the zero on page 10.
PAGE_DIGITS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0]


def bbox(strokes):
    xs = [x for s in strokes for x, _ in s]
    ys = [y for s in strokes for _, y in s]
    return min(xs), min(ys), max(xs), max(ys)


def scaled(strokes, scale, dx, dy):
    return [[(x * scale + dx, y * scale + dy) for x, y in s] for s in strokes]


def path_d(stroke):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in stroke)


def length(stroke):
    return sum(math.dist(a, b) for a, b in zip(stroke, stroke[1:]))


def point_at(stroke, dist):
    """The point at arc length dist and the direction there."""
    for a, b in zip(stroke, stroke[1:]):
        seg = math.dist(a, b)
        if seg > 0 and dist <= seg:
            t = dist / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), \
                   math.atan2(b[1] - a[1], b[0] - a[0])
        dist -= seg
    a, b = stroke[-2], stroke[-1]
    return b, math.atan2(b[1] - a[1], b[0] - a[0])


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def svg(view, body):
    x, y, w, h = view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
            f'viewBox="{x:g} {y:g} {w:g} {h:g}">\n{body}</svg>\n')


# ---------------------------------------------------------------------------------------
# The digit strip's small digits: dark blue, centred on their origin, 26 units high.

def strip_digit(d):
    s = 26.0
    x0, y0, x1, y1 = bbox(STROKES[d])
    strokes = scaled(STROKES[d], s, -(x0 + x1) / 2 * s, -(y0 + y1) / 2 * s)
    paths = "".join(f'  <path d="{path_d(st)}"/>\n' for st in strokes)
    return svg((-20, -20, 40, 40),
               '  <g fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" '
               'stroke-linejoin="round">\n' + paths + '  </g>\n'
               '  <g fill="none" stroke="#1565c0" stroke-width="5.5" stroke-linecap="round" '
               'stroke-linejoin="round">\n' + paths + '  </g>\n')


def main():
    for d in range(10):
        write(f"assets/art/digit-strip/digit-{d}.svg", strip_digit(d))


if __name__ == "__main__":
    main()
