#!/usr/bin/env python3
"""Writes a monkey-play scenario script for pipkin: a clumsy player who taps anywhere and on
the named buttons of every screen, swipes, drops a finger without lifting it (or lifts one
never put down), turns the device and waits, short and long, going through the menu into
each activity and back. The same seed and options always give the same script.

    generate.py --seed N --device ipad|iphone [--minutes M] [--activity NAME]

--minutes is the game time the script plays (default 3); --activity keeps every visit on
one activity (gallery, draw, count, battle), otherwise the visits go round all four.
Every script ends by pressing back until the menu shows, then opens the counting game from
the menu with a plain tap: a run whose back buttons no longer lead to the menu stops there.
"""
import argparse
import random
import sys

STAGES = {"ipad": (1024, 768), "iphone": (480, 320)}

# The menu's button of each activity.
MENU_BUTTONS = {"gallery": "toUchim", "draw": "toRis", "count": "toCount", "battle": "toBattle"}

COMMON = ["toBackMenu", "toSoundChange"]
DIGIT_CHIPS = ["ch%d" % i for i in range(10)]
ARROWS = ["toLeftButton", "toRightButton"]

# The named children of each screen a player can press.
NAMES = {
    "menu": list(MENU_BUTTONS.values()) + ["flag"],
    "gallery": COMMON + ARROWS + DIGIT_CHIPS + ["Anim_btn", "Num_btn", "GaleryChanger"]
    + ["Num%d" % i for i in range(10)],
    "draw": COMMON + ARROWS + DIGIT_CHIPS + ["NumberZone", "Num", "Bubble_mc"]
    + ["color_" + c for c in
       ("black", "blue", "brown", "fial", "green", "orange", "red", "yellow")],
    "count": COMMON + ["anim_%d" % i for i in range(1, 10)],
    "battle": COMMON + ["toAdd", "toSub", "toMul", "toDiv", "toAny", "toEasy", "toMedium",
                        "toHard", "toChild", "toCrocodile", "toFrog", "toJiraf", "toPinguin",
                        "toZebra", "back_btn", "Menu_btn", "Retry_btn", "answerSprite_mc",
                        "question_mc"],
}

# Where the answers of the counting game and the battle lie (a row at the bottom).
ANSWER_ROW = {"ipad": ([217, 416, 615, 814], 670), "iphone": ([86, 192, 298, 404], 281)}

FRAME_MS = 1000 / 60  # a tap presses for one frame

ORIENTATIONS = ["portrait", "upside-down", "landscape-left", "landscape-right"]


class Monkey:
    def __init__(self, seed, device):
        self.rng = random.Random(seed)
        self.device = device
        self.width, self.height = STAGES[device]
        self.lines = []
        self.time = 0.0  # game time the script has asked for so far, in ms

    def emit(self, line, ms=0.0):
        self.lines.append(line)
        self.time += ms

    def point(self, margin=20):
        """A point on the stage, now and then a little outside it."""
        r = self.rng
        return (round(r.uniform(-margin, self.width + margin), 1),
                round(r.uniform(-margin, self.height + margin), 1))

    def wait(self, long_ok=True):
        r = self.rng
        if long_ok and r.random() < 0.12:
            ms = r.choice([1000, 2500, 5000, 8000, 15000, 30000])
        else:
            ms = r.choice([0, 16, 17, 33, 50, 100, 250, 400, 700])
        self.emit("wait %d" % ms, ms)

    def stroke(self):
        """A finger drawn across the screen frame by frame, as when tracing a digit."""
        r = self.rng
        x, y = self.point(0)
        self.emit("down %s %s" % (x, y))
        for _ in range(r.randint(1, 40)):
            x = min(max(x + r.uniform(-40, 40), -5), self.width + 5)
            y = min(max(y + r.uniform(-40, 40), -5), self.height + 5)
            self.emit("move %.1f %.1f" % (x, y))
            self.emit("wait 17", 17)
        if r.random() < 0.85:  # now and then the finger never lifts
            self.emit("up %.1f %.1f" % (x, y))

    def pull_shelf(self):
        """The iPad menu's shelf of more applications is pulled up from the bottom edge."""
        r = self.rng
        x = r.uniform(0.3, 0.7) * self.width
        ms = r.choice([100, 300])
        self.emit("swipe %.1f %d %.1f %d %d" % (x, self.height - r.randint(2, 30), x,
                                               self.height - r.randint(60, 300), ms), ms)

    def action(self, screen):
        r = self.rng
        if screen == "menu" and self.device == "ipad" and r.random() < 0.15:
            self.pull_shelf()
            return
        kind = r.choices(
            ["tap", "named", "answer", "swipe", "stroke", "unpaired", "rotate", "wait", "settle",
             "burst"],
            weights=[24, 22, 8 if screen in ("count", "battle") else 0, 8, 8, 5, 2, 20, 1, 3])[0]
        if kind == "tap":
            self.emit("tap %s %s" % self.point(), FRAME_MS)
        elif kind == "named":
            name = r.choice(NAMES[screen])
            if name == "toBackMenu" and r.random() < 0.75:
                name = r.choice(NAMES[screen])  # a visit lasts a while before its way back
            self.emit("tap @%s?" % name, FRAME_MS)
        elif kind == "answer":
            xs, y = ANSWER_ROW[self.device]
            self.emit("tap %d %d" % (r.choice(xs) + r.randint(-20, 20), y + r.randint(-15, 15)),
                      FRAME_MS)
        elif kind == "swipe":
            ms = r.choice([0, 16, 100, 300, 800, 1500])
            self.emit("swipe %s %s %s %s %d" % (*self.point(), *self.point(), ms), ms)
        elif kind == "stroke":
            self.stroke()
        elif kind == "unpaired":
            verb = r.choice(["down", "move", "up"])
            self.emit("%s %s %s" % (verb, *self.point()))
        elif kind == "rotate":
            self.emit("rotate " + r.choice(ORIENTATIONS))
        elif kind == "wait":
            self.wait()
        elif kind == "burst":
            # Buttons of this screen and of the menu pressed frame after frame, as when a
            # screen changes under the finger.
            for _ in range(r.randint(2, 6)):
                self.emit("tap @%s?" % r.choice(NAMES[screen] + NAMES["menu"] + COMMON),
                          FRAME_MS)
        else:
            # Real time for the network to answer: what has come in is taken in.
            self.emit("settle %d" % r.choice([50, 300, 1500]))

    def back_to_menu(self):
        """Back, as often as it takes from the deepest screen, with time for each change."""
        for _ in range(3):
            self.emit("up 1 1")  # a finger left down must not hold the screen
            self.emit("tap @toBackMenu?", FRAME_MS)
            self.emit("tap @Menu_btn?", FRAME_MS)
            self.emit("wait 700", 700)

    def clear_menu(self):
        """What covers the menu is put away: the banner by its top-right close square, on the
        iPad the shelf's alert by a press and the shelf by its tab pulled down."""
        self.emit("tap %d 10" % (self.width - 10), FRAME_MS)
        self.emit("wait 700", 700)
        if self.device == "ipad":
            self.emit("tap 100 100", FRAME_MS)
            self.emit("wait 700", 700)
            self.emit("swipe 512 205 512 420 300", 300)
            self.emit("wait 700", 700)

    def visit(self, activity, budget_ms):
        """Some play in the menu, into an activity, play there, and back."""
        r = self.rng
        for _ in range(r.choice([0, 1, 3, 8, 20])):
            self.action("menu")
        self.back_to_menu()
        self.clear_menu()
        self.emit("tap @%s?" % MENU_BUTTONS[activity], FRAME_MS)
        # The activity starts on the release, a frame after the press; the runner finds it
        # in the event log by that time.
        self.emit("# visit %s at %.3f" % (activity, self.time))
        self.emit("wait 400", 400)
        end = self.time + budget_ms
        while self.time < end:
            if r.random() < 0.03:
                # Back into the activity, if a stray tap has left it for the menu.
                self.emit("tap @%s?" % MENU_BUTTONS[activity], FRAME_MS)
            self.action(activity)
        self.back_to_menu()

    def script(self, minutes, activity):
        total = minutes * 60000
        self.emit("settle 3000")
        self.wait(long_ok=False)
        order = [activity] if activity else list(MENU_BUTTONS)
        if not activity:
            self.rng.shuffle(order)
        visits = 0
        while self.time < total or visits < len(order):
            name = order[visits % len(order)]
            if not activity and visits >= len(order):
                name = self.rng.choice(order)
            # Visits of a few seconds to a few minutes of game time.
            budget = min(self.rng.choice([5000, 20000, 60000, 180000]),
                         max(total - self.time, 5000))
            self.visit(name, budget)
            visits += 1
        self.emit("# the end: back in the menu, which must still open an activity")
        self.back_to_menu()
        self.clear_menu()
        self.emit("tap @toCount", FRAME_MS)
        self.emit("# visit count at %.3f (the last)" % self.time)
        self.emit("wait 500", 500)
        return "\n".join(self.lines) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--device", choices=sorted(STAGES), required=True)
    p.add_argument("--minutes", type=float, default=3.0)
    p.add_argument("--activity", choices=sorted(MENU_BUTTONS))
    a = p.parse_args()
    sys.stdout.write("# monkey play: seed %d, %s, %g minutes%s\n" %
                     (a.seed, a.device, a.minutes, ", " + a.activity if a.activity else ""))
    sys.stdout.write(Monkey(a.seed, a.device).script(a.minutes, a.activity))


if __name__ == "__main__":
    main()
