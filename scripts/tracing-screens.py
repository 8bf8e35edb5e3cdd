#!/usr/bin/env python3
"""Screens of every tracing page, for a person to look at.

For each layout (ipad, iphone) and language (en, ru) a headless run of the game opens the
tracing game and, page by page, takes the page still, half traced along its centre lines
and completed with the praise, then waits for the next page. The shots of a run go on one
contact sheet, a row each for still, half traced and done, a column a page:

    OUTDIR/<layout>-<lang>/page<N>_{still,half,done}.png, tour.script, tour.log
    OUTDIR/tracing-<layout>-<lang>.png

and every colour of the palette on the zero page of each layout, side by side:

    OUTDIR/tracing-palette.jpg

With --before DIR (the OUTDIR of an earlier run, for example of the build before a change)
it also stacks that run's sheet above this one's, as docs/screens keeps them:

    OUTDIR/tracing-<layout>-<lang>.jpg

The traces follow tests/activities/draw/centre_lines.json of this source tree, so run it
with a game built from the same tree. Needs ImageMagick (montage, convert).

Usage: scripts/tracing-screens.py PIPKIN OUTDIR [--before DIR]
"""

import argparse
import json
import os
import subprocess
import sys

from tracing_moves import PAGE_CLASS, centre_lines, densified, trace

SYMBOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "symbols",
                       "draw-pages.json")

SIZES = {"ipad": (1024, 768), "iphone": (480, 320)}
TILE = 180  # the width of a page on a sheet


def tour(pages):
    out = ["# Every tracing page: still, half traced, done; written by scripts/tracing-screens.py.",
           "settle", "wait 100", "tap @toRis", "wait 600", ""]
    for page in range(1, 11):
        out += [f"# Page {page}.", f"shot page{page}_still.png"]
        out += trace(pages[str(page)], shot=f"page{page}_half.png")
        out += ["wait 100", f"shot page{page}_done.png", "wait 5000", ""]
    return "\n".join(out) + "\n"


def palette(strokes, layout):
    """Commands colouring the zero page's digit with each colour of the palette in turn,
    a short stroke each, along part of the digit so that it is not completed."""
    with open(SYMBOLS, encoding="utf-8") as f:
        layers = json.load(f)["cls.interfaces.drawnumbers." + PAGE_CLASS[layout]]["layers"]
    pots = [(layer["x"], layer["y"]) for layer in layers
            if layer.get("name", "").startswith("color_")]
    moves = densified(strokes[0])
    part = int(len(moves) * 0.6) // len(pots)
    out = ["settle", "wait 100", "tap @toRis", "wait 600"] + ["tap @toRightButton", "wait 700"] * 9
    for i, (x, y) in enumerate(pots):
        bit = moves[i * part:(i + 1) * part + 1]
        out += [f"tap {x} {y}", "wait 300", f"down {bit[0][0]} {bit[0][1]}"]
        out += [f"move {mx} {my}" for mx, my in bit] + [f"up {bit[-1][0]} {bit[-1][1]}"]
    return "\n".join(out + ["wait 100", "shot palette.png"]) + "\n"


def run(cmd, **kw):
    result = subprocess.run(cmd, **kw)
    if result.returncode != 0:
        sys.exit(f"failed ({result.returncode}): {' '.join(cmd)}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("pipkin", help="the game's executable")
    ap.add_argument("outdir", help="where the shots and sheets go")
    ap.add_argument("--before", help="OUTDIR of an earlier run, to stack above this one")
    args = ap.parse_args()
    pipkin = os.path.abspath(args.pipkin)
    lines = centre_lines()

    palettes = []
    for layout in SIZES:
        work = os.path.join(args.outdir, f"palette-{layout}")
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, "palette.script"), "w", encoding="utf-8") as f:
            f.write(palette(lines[PAGE_CLASS[layout]]["10"], layout))
        run([pipkin, "--headless", "--device", layout, "--lang", "en", "--seed", "3",
             "--stats-url", "http://127.0.0.1:9", "--api-url", "http://127.0.0.1:9",
             "--script", "palette.script", "--log", "palette.log"], cwd=work)
        palettes.append(os.path.join(work, "palette.png"))
    run(["convert", palettes[0], "(", palettes[1], "-resize", "x768", ")", "+append", "-resize",
         "1800x", "-quality", "88", os.path.join(args.outdir, "tracing-palette.jpg")])

    for layout, (w, h) in SIZES.items():
        for lang in ("en", "ru"):
            name = f"{layout}-{lang}"
            work = os.path.join(args.outdir, name)
            os.makedirs(work, exist_ok=True)
            with open(os.path.join(work, "tour.script"), "w", encoding="utf-8") as f:
                f.write(tour(lines[PAGE_CLASS[layout]]))
            run([pipkin, "--headless", "--device", layout, "--lang", lang, "--seed", "3",
                 "--stats-url", "http://127.0.0.1:9", "--api-url", "http://127.0.0.1:9",
                 "--script", "tour.script", "--log", "tour.log"], cwd=work)
            shots = [os.path.join(work, f"page{p}_{kind}.png")
                     for kind in ("still", "half", "done") for p in range(1, 11)]
            sheet = os.path.join(args.outdir, f"tracing-{name}.png")
            tile = f"{TILE}x{round(TILE * h / w)}+0+0"
            run(["montage", *shots, "-tile", "10x3", "-geometry", tile, sheet])
            if args.before:
                before = os.path.join(args.before, f"tracing-{name}.png")
                run(["convert", before, "-background", "#333333", "-fill", "white",
                     "-gravity", "north", "-splice", "0x4", sheet, "-append", "-quality", "88",
                     os.path.join(args.outdir, f"tracing-{name}.jpg")])
            print(sheet)


if __name__ == "__main__":
    main()
