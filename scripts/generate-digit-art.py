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
        line((0.46, 0.30), (0.46, 1.0))],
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
    # The loop first, then down the right side and round to the left at the foot, so that
    # it never reads as a q.
    9: [joined(ellipse(0.30, 0.28, 0.30, 0.28, 0, -360),
               line((0.60, 0.28), (0.60, 0.66)),
               cubic((0.60, 0.66), (0.60, 0.92), (0.46, 1.0), (0.30, 1.0)),
               cubic((0.30, 1.0), (0.18, 1.0), (0.09, 0.95), (0.04, 0.88)))],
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


# ---------------------------------------------------------------------------------------
# The tracing pages.

# Sizes of each layout. H: height of the centre lines; S: width of the digit's inside, the
# part that takes colour; O: its outline; probe: the side of the finger's box. The picture
# and the shape stay within 353 x 500 (iPad) and 177 x 250 (iPhone) from their top-left
# corner, inside the board with a margin. A finger marks a hit point when its box and the
# point's meet, axis by axis, so a point on the centre line is marked by a stroke anywhere
# across the body as long as half of S is less than that reach (27.5 on the iPad, 13.5 on
# the iPhone); the digit is as tall as its few points can follow.
LAYOUTS = {
    "ipad": dict(cls="DrawNumber", page=(1024, 768), H=364, S=50, O=6, centre=(512, 388),
                 hit_scale=1.0, probe=30, counts=[15, 17, 17, 15, 18, 23, 16, 23, 22, 21],
                 guide=6, dash=(16, 12), dot=15, arrow=15, pot_scale=1.0, ind_scale=1.0,
                 rays_scale=1.0, max=(353, 500),
                 pots={"red": (200, 218), "blue": (200, 338), "green": (200, 458),
                       "orange": (200, 578), "yellow": (824, 218), "fial": (824, 338),
                       "black": (824, 458), "brown": (824, 578)},
                 ind_dx=-72),
    "iphone": dict(cls="DrawNumberIphone", page=(480, 320), H=200, S=25, O=3, centre=(240, 176),
                   hit_scale=0.48, probe=15, counts=[30, 35, 38, 36, 42, 53, 37, 53, 54, 47],
                   guide=3.5, dash=(8, 6), dot=8, arrow=8.5, pot_scale=0.5, ind_scale=0.6,
                   rays_scale=0.45, max=(177, 250),
                   pots={"red": (100, 112), "blue": (100, 176), "green": (100, 240),
                         "orange": (380, 112), "yellow": (380, 176), "fial": (380, 240)},
                   ind_dx=-38),
}

# The palette of the pages (0xRRGGBB) and the indicator dot of each colour. "orange" is
# the game's own name for its deep blue.
PALETTE = {"red": (0xFF5200, 6), "blue": (0x00B7FF, 3), "green": (0x7AF106, 1),
           "orange": (0x002AFF, 5), "yellow": (0xFFE801, 2), "fial": (0xED69E7, 4),
           "black": (0x000000, 7), "brown": (0x532B12, 8)}

PACKAGE = "cls.interfaces.drawnumbers."  # the page classes' package
HIT_BOX = 25    # a hit point's box, from its origin
PROBE_BOX = 30  # the finger probe's box, around its origin


# The inside of the digit, where the child colours: it stands out from the board (#fffdf5,
# 1.9 to 1) and every colour of the palette shows on it, for it is grey and they are not.
BODY_FILL = "#b0bec5"


def hexc(c):
    return f"#{c:06x}"


def mix(c, other, t):
    r, g, b = (c >> 16) & 255, (c >> 8) & 255, c & 255
    R, G, B = (other >> 16) & 255, (other >> 8) & 255, other & 255
    return (round(r + (R - r) * t) << 16) | (round(g + (G - g) * t) << 8) | round(b + (B - b) * t)


def dark(c):
    lum = 0.3 * ((c >> 16) & 255) + 0.59 * ((c >> 8) & 255) + 0.11 * (c & 255)
    return mix(c, 0xFFFFFF, 0.45) if lum < 40 else mix(c, 0x000000, 0.45)


def digit_geometry(d, L):
    """The strokes of digit d in picture coordinates and the picture's size."""
    H, S, O = L["H"], L["S"], L["O"]
    x0, y0, x1, y1 = bbox(STROKES[d])
    k = H / (y1 - y0)
    m = (S + O) / 2
    strokes = scaled(STROKES[d], k, m - x0 * k, m - y0 * k)
    w, h = (x1 - x0) * k + S + O, H + S + O
    return strokes, w, h


def picture_svg(strokes, w, h, L):
    paths = "".join(f'    <path d="{path_d(s)}"/>\n' for s in strokes)
    S, O = L["S"], L["O"]
    return svg((0, 0, round(w, 1), round(h, 1)),
               f'  <g fill="none" stroke="#0277bd" stroke-width="{S + O:g}" stroke-linecap="round" '
               f'stroke-linejoin="round">\n{paths}  </g>\n'
               f'  <g fill="none" stroke="{BODY_FILL}" stroke-width="{S:g}" stroke-linecap="round" '
               f'stroke-linejoin="round">\n{paths}  </g>\n')


def body_svg(strokes, w, h, L):
    S, O = L["S"], L["O"]
    shifted = [[(x - O / 2, y - O / 2) for x, y in s] for s in strokes]
    paths = "".join(f'    <path d="{path_d(s)}"/>\n' for s in shifted)
    return svg((0, 0, round(w - O, 1), round(h - O, 1)),
               f'  <g fill="none" stroke="#000000" stroke-width="{S:g}" stroke-linecap="round" '
               f'stroke-linejoin="round">\n{paths}  </g>\n')


def guide_svg(strokes, w, h, L):
    g, (dash, gap), r, a = L["guide"], L["dash"], L["dot"], L["arrow"]
    out = [f'  <g fill="none" stroke="#01579b" stroke-width="{g:g}" stroke-linecap="round" '
           f'stroke-linejoin="round" stroke-dasharray="{dash:g} {gap:g}" opacity="0.75">\n']
    out += [f'    <path d="{path_d(s)}"/>\n' for s in strokes]
    out.append('  </g>\n')
    # Arrows along each stroke, pointing the way to go.
    for s in strokes:
        total = length(s)
        n = max(1, round(total / (L["H"] * 0.6)))
        for i in range(n):
            (x, y), ang = point_at(s, total * (i + 0.55) / (n + 0.3))
            deg = math.degrees(ang)
            out.append(f'  <path transform="translate({x:.1f} {y:.1f}) rotate({deg:.1f})" '
                       f'd="M{-a * 0.6:.1f} {-a:.1f} L{a * 0.6:.1f} 0 L{-a * 0.6:.1f} {a:.1f}" '
                       f'fill="none" stroke="#ffffff" stroke-width="{g * 2.4:.1f}" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>\n')
            out.append(f'  <path transform="translate({x:.1f} {y:.1f}) rotate({deg:.1f})" '
                       f'd="M{-a * 0.6:.1f} {-a:.1f} L{a * 0.6:.1f} 0 L{-a * 0.6:.1f} {a:.1f}" '
                       f'fill="none" stroke="#ff7043" stroke-width="{g * 1.2:.1f}" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    # Where to start: a big green dot for the first stroke, an orange one for the second,
    # drawn first so that a first stroke starting at the same place keeps its green dot.
    for i, s in reversed(list(enumerate(strokes))):
        x, y = s[0]
        fill, line = ("#43a047", "#1b5e20") if i == 0 else ("#ffa726", "#e65100")
        rr = r if i == 0 else r * 0.8
        out.append(f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{rr:g}" fill="{fill}" stroke="{line}" '
                   f'stroke-width="{g * 0.6:.1f}"/>\n')
        out.append(f'  <circle cx="{x - rr * 0.3:.1f}" cy="{y - rr * 0.3:.1f}" r="{rr * 0.3:.1f}" '
                   f'fill="#ffffff"/>\n')
    return svg((0, 0, round(w, 1), round(h, 1)), "".join(out))


def hit_points(strokes, count):
    """count points along the strokes in writing order, evenly spread: a point at each end
    (once where two ends meet, as the 0 and the 8 close on their start and the 5's hat
    starts where its first stroke did), the rest as far apart as the strokes allow. Every
    point lies on the centre line, within reach of the whole body across it: a stroke
    anywhere inside the digit marks it. What lies between two points decides nothing, so
    the wider they are spread, the less a scribble across the digit's box marks."""
    taken = []
    runs = []  # per stroke: its length and whether its start and its end get a point
    for stroke in strokes:
        ends = []
        for p in (stroke[0], stroke[-1]):
            own = all(math.dist(p, t) > 3 for t in taken)
            ends.append(own)
            if own:
                taken.append(p)
        runs.append([length(stroke), ends, sum(ends)])

    def spaces(run):
        """How many spaces a stroke's points leave along it."""
        _, (first, last), n = run
        return n - 1 + (not first) + (not last)

    # The points left over go, one by one, to the stroke whose points lie farthest apart.
    for _ in range(count - sum(run[2] for run in runs)):
        max(runs, key=lambda run: run[0] / max(1, spaces(run)))[2] += 1
    out = []
    for stroke, run in zip(strokes, runs):
        total, (first, _), n = run
        step = total / spaces(run)
        for i in range(n):
            p = point_at(stroke, step * (i + (not first)))[0]
            # Where the stroke crosses or meets itself (the 8, the 6), a point on the
            # earlier pass would be marked with this one: this one moves a little along.
            for shift in (1 / 3, -1 / 3):
                if any(math.dist(p, q) <= 3 for q in out):
                    p = point_at(stroke, step * (i + (not first) + shift))[0]
            out.append(p)
    close = [(a, b) for i, a in enumerate(out) for b in out[:i] if math.dist(a, b) <= 3]
    assert not close, close
    return out


def pot_svg(color):
    c, d = hexc(color), hexc(dark(color))
    light = hexc(mix(color, 0xFFFFFF, 0.35))
    return svg((-46, -56, 92, 104), f'''  <ellipse cx="0" cy="42" rx="38" ry="6" fill="#000000" opacity="0.18"/>
  <path d="M-24 -38 Q0 -66 24 -38" fill="none" stroke="#78909c" stroke-width="5" stroke-linecap="round"/>
  <path d="M-34 -26 L-28 34 Q-27 42 -18 42 L18 42 Q27 42 28 34 L34 -26 Z" fill="{c}" stroke="{d}"
        stroke-width="4" stroke-linejoin="round"/>
  <path d="M-22 -14 L-18 28" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.45"/>
  <ellipse cx="0" cy="-26" rx="36" ry="11" fill="{light}" stroke="{d}" stroke-width="4"/>
  <ellipse cx="0" cy="-26" rx="26" ry="6" fill="{c}"/>
  <path d="M14 -20 Q18 -6 16 4 Q15 10 20 10 Q25 10 24 4 Q22 -8 26 -18 Z" fill="{c}" stroke="{d}"
        stroke-width="3" stroke-linejoin="round"/>
''')


def page_symbols(name, L, pages):
    """The page symbol of a layout: backdrop, rays, the digit's own children per frame,
    the colour pots and their indicator dots."""
    layers = [{"symbol": f"art:draw/{name}/backdrop.svg"},
              {"symbol": "_Pipkin_fla.rays_mc_90", "name": "Rays_mc", "x": L["centre"][0],
               "y": L["centre"][1], "scale": L["rays_scale"]}]
    for child in ("PicNum", "Num", "lines"):
        spans = []
        for frame, p in enumerate(pages, start=1):
            span = {"frames": [frame, frame], "name": child}
            if child == "PicNum":
                span.update(symbol=f"art:draw/{name}/picture-{p['digit']}.svg", x=p["x"], y=p["y"])
            elif child == "Num":
                span.update(symbol=f"draw.{name}.num.{p['digit']}")
            else:
                span.update(symbol=f"art:draw/{name}/guide-{p['digit']}.svg", x=p["x"], y=p["y"])
            spans.append(span)
        layers.append({"spans": spans})
    for colour, (x, y) in L["pots"].items():
        layers.append({"symbol": f"draw.pot.{colour}", "name": f"color_{colour}", "x": x, "y": y,
                       "scale": L["pot_scale"]})
    for colour, (x, y) in L["pots"].items():
        ind = PALETTE[colour][1]
        dx = L["ind_dx"] if x < L["page"][0] / 2 else -L["ind_dx"]
        layers.append({"symbol": "art:draw/indicator.svg", "name": f"ind{ind}", "x": x + dx,
                       "y": y, "scale": L["ind_scale"]})
    symbols = {PACKAGE + L["cls"]: {"frames": 10, "layers": layers}}
    for p in pages:
        zone = [{"symbol": PACKAGE + "HitPoint", "x": round(x - HIT_BOX * L["hit_scale"] / 2, 2),
                 "y": round(y - HIT_BOX * L["hit_scale"] / 2, 2),
                 **({"scale": L["hit_scale"]} if L["hit_scale"] != 1 else {})}
                for x, y in p["hits"]]
        symbols[f"draw.{name}.zone.{p['digit']}"] = {"layers": zone}
        symbols[f"draw.{name}.num.{p['digit']}"] = {"layers": [
            {"symbol": f"draw.{name}.zone.{p['digit']}", "name": "NumberZone"},
            {"symbol": f"art:draw/{name}/shape-{p['digit']}.svg", "name": "body",
             "x": round(p["x"] + L["O"] / 2, 2), "y": round(p["y"] + L["O"] / 2, 2)}]}
    return symbols


def dump_symbols(symbols):
    """One symbol per block, one child per line: easy to read and to diff."""
    out = ["{"]
    blocks = []
    for name, sym in symbols.items():
        lines = [f'  {json.dumps(name)}: {{']
        head = [f'"{k}": {json.dumps(v)}' for k, v in sym.items() if k != "layers"]
        if "layers" in sym:
            layer_lines = []
            for layer in sym["layers"]:
                if "spans" in layer:
                    spans = ",\n".join(f"        {json.dumps(s)}" for s in layer["spans"])
                    layer_lines.append('      {"spans": [\n' + spans + "\n      ]}")
                else:
                    layer_lines.append(f"      {json.dumps(layer)}")
            head.append('"layers": [\n' + ",\n".join(layer_lines) + "\n    ]")
        lines.append("    " + ",\n    ".join(head))
        lines.append("  }")
        blocks.append("\n".join(lines))
    out.append(",\n".join(blocks))
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    for d in range(10):
        write(f"assets/art/digit-strip/digit-{d}.svg", strip_digit(d))
    for colour, (value, _) in PALETTE.items():
        write(f"assets/art/draw/pot-{colour}.svg", pot_svg(value))

    symbols = {}
    centre_lines = {}
    for name, L in LAYOUTS.items():
        pages = []
        lines_of_layout = {}
        for page, d in enumerate(PAGE_DIGITS, start=1):
            strokes, w, h = digit_geometry(d, L)
            assert w <= L["max"][0] and h <= L["max"][1], (name, d, w, h)
            write(f"assets/art/draw/{name}/picture-{d}.svg", picture_svg(strokes, w, h, L))
            write(f"assets/art/draw/{name}/shape-{d}.svg", body_svg(strokes, w, h, L))
            write(f"assets/art/draw/{name}/guide-{d}.svg", guide_svg(strokes, w, h, L))
            px, py = round(L["centre"][0] - w / 2), round(L["centre"][1] - h / 2)
            on_page = [[(x + px, y + py) for x, y in s] for s in strokes]
            # The body across a point must lie within the finger's reach of it on both
            # axes: the boxes meet axis by axis.
            reach = (HIT_BOX * L["hit_scale"] + L["probe"]) / 2
            assert L["S"] / 2 < reach, (name, L["S"], reach)
            hits = hit_points(on_page, L["counts"][page - 1])
            assert len(hits) == L["counts"][page - 1]
            pages.append(dict(digit=d, x=px, y=py, hits=hits))
            lines_of_layout[str(page)] = [[[round(x, 1), round(y, 1)] for x, y in s]
                                          for s in on_page]
        symbols.update(page_symbols(name, L, pages))
        centre_lines[L["cls"]] = lines_of_layout

    symbols[PACKAGE + "HitPoint"] = {"layers": [{"symbol": "draw.hitpoint.box"}]}
    symbols["draw.hitpoint.box"] = {"kind": "shape", "items": [
        {"rect": [0, 0, HIT_BOX, HIT_BOX], "fill": "#ff0000", "alpha": 0.5}]}
    symbols[PACKAGE + "Finger"] = {"layers": [{"symbol": "draw.finger.box"}]}
    symbols["draw.finger.box"] = {"kind": "shape", "items": [
        {"rect": [-PROBE_BOX / 2, -PROBE_BOX / 2, PROBE_BOX, PROBE_BOX], "fill": "#0000ff",
         "alpha": 0.5}]}
    for colour in PALETTE:
        symbols[f"draw.pot.{colour}"] = {"layers": [{"symbol": f"art:draw/pot-{colour}.svg"}]}
    write("assets/symbols/draw-pages.json", dump_symbols(symbols))
    write("tests/activities/draw/centre_lines.json",
          "{\n" + ",\n".join(
              f'  {json.dumps(cls)}: {{\n' + ",\n".join(
                  f'    {json.dumps(page)}: {json.dumps(strokes, separators=(",", ":"))}'
                  for page, strokes in pages.items()) + "\n  }"
              for cls, pages in centre_lines.items()) + "\n}\n")


if __name__ == "__main__":
    main()
