#!/usr/bin/env python3
"""How the window appears at start-up, under a virtual X display: how often a top-level
window is mapped and unmapped (a window made twice flashes), when it is first mapped, and
when its first frame shows, in ms from the start of the process. Several runs per layout;
prints each run and the median.

    scripts/measure-start.py [PIPKIN] [RUNS]

The first frame is seen by reading a row of the window's pixels from the X server every
couple of milliseconds: until the game presents, the window shows what lies beneath it
(it has no background of its own), so the first change of the row is the first frame.
Talks to libX11 through ctypes: nothing to install beyond Xvfb.
"""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

PIPKIN = sys.argv[1] if len(sys.argv) > 1 else "build/app/pipkin"
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
TIMEOUT_S = 20

if os.environ.get("INSIDE_XVFB") != "1":
    os.environ["INSIDE_XVFB"] = "1"
    display = os.path.join(os.path.dirname(os.path.abspath(__file__)), "virtual-display.sh")
    os.execv(display, [display, sys.executable, os.path.abspath(__file__),
                       os.path.abspath(PIPKIN), str(RUNS)])

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]

ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda d, e: 0)  # a window gone between two requests is not a failure of this script
SUBSTRUCTURE_NOTIFY = 1 << 19
UNMAP_NOTIFY, MAP_NOTIFY = 18, 19
ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2
STAGES = {"ipad": (1024, 768), "iphone": (480, 320)}


def row(display, window, width, height):
    """The middle row of the window's pixels, or None while it cannot be read."""
    image = x11.XGetImage(display, window, 0, height // 2, width, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    pixels = tuple(x11.XGetPixel(image, x, 0) for x in range(0, width, 4))
    x11.XFree(ctypes.c_void_p.from_address(image + 16).value)  # the image's data
    x11.XFree(image)
    return pixels


def one_run(display, device):
    width, height = STAGES[device]
    event = ctypes.create_string_buffer(192)  # an XEvent
    while x11.XPending(display):
        x11.XNextEvent(display, event)
    start = time.monotonic()
    game = subprocess.Popen([PIPKIN, "--device", device, "--lang", "en", "--seed", "1",
                             "--stats-url", "http://127.0.0.1:9", "--api-url",
                             "http://127.0.0.1:9"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    maps, unmaps = [], 0
    window, before, first_frame = None, None, None
    try:
        while time.monotonic() - start < TIMEOUT_S:
            while x11.XPending(display):
                x11.XNextEvent(display, event)
                kind = ctypes.c_int.from_buffer(event, 0).value
                if kind == MAP_NOTIFY:
                    maps.append((time.monotonic() - start) * 1000)
                    window = ctypes.c_ulong.from_buffer(event, 40).value
                    before = None
                elif kind == UNMAP_NOTIFY:
                    unmaps += 1
            if window is not None:
                now = row(display, window, width, height)
                if now is not None:
                    if before is None:
                        before = now
                        # Already painted when first seen (a colour other than the black
                        # and white of the root's weave): the frame came with the mapping.
                        if any(p not in (0, 0xFFFFFF) for p in now):
                            first_frame = maps[-1]
                    elif now != before and first_frame is None:
                        first_frame = (time.monotonic() - start) * 1000
            if first_frame is not None and time.monotonic() - start > 1.5:
                break  # long enough to see a second mapping come
            time.sleep(0.002)
    finally:
        game.terminate()
        game.wait()
    return maps, unmaps, first_frame


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    x11.XSetErrorHandler(ERROR_HANDLER)
    root = x11.XDefaultRootWindow(display)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
    x11.XSync(display, 0)
    for device in STAGES:
        mapped, shown = [], []
        for i in range(RUNS):
            maps, unmaps, first = one_run(display, device)
            times = ", ".join(f"{m:.0f}" for m in maps)
            print(f"{device:7} run {i + 1}: mapped {len(maps)}x at {times or '-'} ms, "
                  f"unmapped {unmaps}x, first frame at "
                  + (f"{first:.0f} ms" if first is not None else "never"))
            if maps:
                mapped.append(maps[0])
            if first is not None:
                shown.append(first)
        if mapped and shown:
            print(f"{device:7} median: first mapped at {statistics.median(mapped):.0f} ms, "
                  f"first frame at {statistics.median(shown):.0f} ms")


main()
