#!/usr/bin/env python3
"""Monkey play of pipkin: plays generated scenario scripts headless against an unreliable
loopback server and fails on a crash or a non-zero status, a sanitizer report, an error
that escaped a handler (its trace line in the event log), back buttons that no longer lead
to the menu, or memory that keeps growing. Every script that fails is kept in regressions/
with its seed and options, and every kept script is played again first on each run.

    monkey.py --pipkin PATH [--short | --long] [--out DIR] [--jobs N] [--seed N]
              [--minutes M] [--rounds N]

--short: both layouts and both languages, every activity: four scripts of each, of three
minutes of game time.
--long: 30 minutes of game time for each activity, layout and language.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402
from server import MonkeyServer  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REGRESSIONS = os.path.join(HERE, "regressions")

# What a sanitizer writes when it finds something.
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|"
                       r"SUMMARY: (Address|Undefined|Leak)")
# What the run loop traces for an error that escaped a handler, a frame script, a tween or
# a delivery: the runtime's errors ("Error #1009: ..."), an unknown throw, and the standard
# library's own messages.
HANDLER_ERROR = re.compile(r"^\d+ trace (Error #\d+|Error: unknown error|.*(out_of_range|"
                           r"_M_range_check|bad_alloc|bad_function_call|bad_variant|"
                           r"bad_optional|invalid_argument|basic_string|vector::|map::at|"
                           r"stoi|stod))")
# Memory: the peak of the last quarter of a run may exceed that of its second quarter by
# this much before the run counts as growing without bound.
GROWTH_MB = 96
GROWTH_RATIO = 1.5


class Run:
    def __init__(self, name, script, options, seed):
        self.name, self.script, self.options, self.seed = name, script, options, seed
        self.faults = []
        self.game_ms = 0.0
        self.screens = set()
        self.rss = []  # (seconds since start, kB)
        self.log = ""
        self.replies = {}


def game_time(script):
    ms = 0.0
    for line in script.splitlines():
        w = line.split("#", 1)[0].split()
        if not w:
            continue
        if w[0] == "wait":
            ms += float(w[1])
        elif w[0] == "swipe":
            ms += float(w[5])
        elif w[0] == "tap":
            ms += 1000 / 60
    return ms


def sample_rss(proc, samples, stop):
    path = "/proc/%d/status" % proc.pid
    start = time.monotonic()
    while not stop.is_set():
        try:
            with open(path) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        samples.append((time.monotonic() - start, int(line.split()[1])))
        except OSError:
            return
        stop.wait(0.2)


def growing(samples):
    # A run shorter than half a minute is all warm-up (the sanitizer's allocator grows to
    # its working size over the first seconds); only longer runs are judged.
    if len(samples) < 150:
        return None
    n = len(samples)
    second = max(kb for _, kb in samples[n // 4: n // 2])
    last = max(kb for _, kb in samples[3 * n // 4:])
    if last > second * GROWTH_RATIO and last - second > GROWTH_MB * 1024:
        return "memory keeps growing: %d MB at mid-run, %d MB at the end" % (second // 1024,
                                                                            last // 1024)
    return None


# A visit has begun when the menu button's click sounds on the release of the tap (it is
# logged with the sound switched off too).
ENTRY = re.compile(r"^(\d+) sound start zel\.sounds\.Click", re.M)
VISIT = re.compile(r"^# visit (\w+) at ([\d.]+)( \(the last\))?$", re.M)


def screens_in(script, log):
    """The screens the run reached (the menu, and each activity whose visit began), and
    whether the last visit, made from the menu the script ends in, began."""
    starts = [int(m.group(1)) for m in ENTRY.finditer(log)]
    found = {"menu"} if re.search(r"^\d+ sound start zel\.sounds\.MainBG", log, re.M) else set()
    last_began = False
    for m in VISIT.finditer(script):
        began = any(abs(t - float(m.group(2))) <= 2 for t in starts)
        if began:
            found.add(m.group(1))
        if m.group(3):
            last_began = began
    return found, last_began


def play(run, pipkin, out, slowest, timeout):
    work = os.path.join(out, run.name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    script_path = os.path.join(work, "monkey.script")
    with open(script_path, "w") as f:
        f.write(run.script)
    run.game_ms = game_time(run.script)
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=16:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("LSAN_OPTIONS", "suppressions=" +
                   os.path.join(HERE, "..", "sanitizers", "lsan.supp"))
    with MonkeyServer(run.seed, slowest) as server:
        cmd = [pipkin, "--headless", "--script", script_path, "--log",
               os.path.join(work, "event.log"), "--storage", os.path.join(work, "storage"),
               "--api-url", server.url, "--stats-url", server.url + "/stats/"] + run.options
        with open(os.path.join(work, "stderr.txt"), "w") as err:
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, cwd=work,
                                    env=env)
            stop = threading.Event()
            sampler = threading.Thread(target=sample_rss, args=(proc, run.rss, stop))
            sampler.start()
            try:
                rc = proc.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                rc = proc.wait()
                run.faults.append("did not end within %d s" % timeout)
            stop.set()
            sampler.join()
        run.replies = dict(server.counts)
    with open(os.path.join(work, "stderr.txt"), errors="replace") as f:
        stderr = f.read()
    try:
        with open(os.path.join(work, "event.log"), errors="replace") as f:
            run.log = f.read()
    except OSError:
        run.log = ""
    if rc != 0:
        run.faults.append("exit status %d" % rc)
    if "no visible object named 'toCount'" in stderr:
        run.faults.append("stuck: the back buttons did not lead to the menu")
    if SANITIZER.search(stderr):
        run.faults.append("sanitizer report")
    for line in run.log.splitlines():
        if HANDLER_ERROR.match(line):
            run.faults.append("error trace: " + line)
            break
    if (g := growing(run.rss)):
        run.faults.append(g)
    device = "ipad" if "ipad" in run.options else "iphone"
    lang = run.options[run.options.index("--lang") + 1]
    screens, back_in_menu = screens_in(run.script, run.log)
    run.screens = {"%s:%s:%s" % (device, lang, s) for s in screens}
    if rc == 0 and not back_in_menu:
        run.faults.append("stuck: the menu reached at the end did not open an activity")
    if run.faults:
        run.stderr_tail = "\n".join(l for l in stderr.splitlines()[-200:]
                                    if ": settle: work still pending" not in l)[-3000:]
    else:
        shutil.rmtree(work, ignore_errors=True)  # keep only what failed
    return run


def header_options(script):
    m = re.search(r"^# options: (.*)$", script, re.M)
    s = re.search(r"^# seed: (\d+)", script, re.M)
    return (m.group(1).split() if m else []), (int(s.group(1)) if s else 0)


def regressions():
    runs = []
    if os.path.isdir(REGRESSIONS):
        for name in sorted(os.listdir(REGRESSIONS)):
            if name.endswith(".script"):
                with open(os.path.join(REGRESSIONS, name)) as f:
                    script = f.read()
                options, seed = header_options(script)
                runs.append(Run("regression-" + name[:-7], script, options, seed))
    return runs


def generated(args):
    runs = []
    seed = args.seed
    activities = sorted(generate.MENU_BUTTONS) if args.long else [None]
    for _ in range(args.rounds):
        for device in ("ipad", "iphone"):
            for lang in ("en", "ru"):
                for activity in activities:
                    script = generate.Monkey(seed, device).script(args.minutes, activity)
                    options = ["--device", device, "--lang", lang, "--seed", str(seed)]
                    name = "%s-%s-%s-seed%d" % (device, lang, activity or "all", seed)
                    head = ("# monkey play, %s\n# seed: %d\n# options: %s\n" %
                            (name, seed, " ".join(options)))
                    runs.append(Run(name, head + script, options, seed))
                    seed += 1
    return runs


def keep(run):
    os.makedirs(REGRESSIONS, exist_ok=True)
    path = os.path.join(REGRESSIONS, run.name + ".script")
    if run.name.startswith("regression-") or os.path.exists(path):
        return None
    reason = "".join("# fault: %s\n" % f for f in run.faults)
    with open(path, "w") as f:
        f.write(reason + run.script)
    return path


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--pipkin", required=True)
    p.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "pipkin-monkey"))
    p.add_argument("--short", action="store_true")
    p.add_argument("--long", action="store_true")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--seed", type=int, default=None, help="first seed (default: from the clock)")
    p.add_argument("--minutes", type=float, default=None, help="game time of each script")
    p.add_argument("--rounds", type=int, default=None,
                   help="scripts of each layout and language (--short: 4, --long: 1)")
    p.add_argument("--no-keep", action="store_true", help="do not save failing scripts")
    args = p.parse_args()
    args.pipkin = os.path.abspath(args.pipkin)
    if args.minutes is None:
        args.minutes = 30.0 if args.long else 3.0
    if args.rounds is None:
        args.rounds = 1 if args.long else 4
    if args.seed is None:
        args.seed = int(time.time()) % 1000000
    slowest = 3.0 if args.long else 1.5
    timeout = int(600 + args.minutes * 60 * 2)

    os.makedirs(args.out, exist_ok=True)
    old = regressions()
    new = generated(args)
    print("monkey: %d kept scripts, then %d new from seed %d (%g min of game time each), "
          "%d at a time" % (len(old), len(new), args.seed, args.minutes, args.jobs), flush=True)
    failed, screens, game_ms, done = [], set(), 0.0, 0
    replies = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for batch in (old, new):
            for run in pool.map(lambda r: play(r, args.pipkin, args.out, slowest, timeout),
                                batch):
                done += 1
                game_ms += run.game_ms
                screens |= run.screens
                for mode, n in run.replies.items():
                    replies[mode] = replies.get(mode, 0) + n
                peak = max((kb for _, kb in run.rss), default=0) // 1024
                status = "ok" if not run.faults else "FAIL: " + "; ".join(run.faults)
                print("  %-40s %6.1f min  %4d MB  %s" % (run.name, run.game_ms / 60000, peak,
                                                         status), flush=True)
                if run.faults:
                    failed.append(run)
                    print(run.stderr_tail, flush=True)
                    if not args.no_keep and (path := keep(run)):
                        print("  kept as " + os.path.relpath(path), flush=True)
    print("monkey: %d scripts, %.2f hours of game time, %d screens reached (%s), %d failed" %
          (done, game_ms / 3600000, len(screens), " ".join(sorted(screens)), len(failed)))
    print("monkey: the server's replies: " + ", ".join("%d %s" % (n, m) for m, n in replies.items()))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
