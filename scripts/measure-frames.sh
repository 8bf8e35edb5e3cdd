#!/usr/bin/env bash
# How long the window's frames take when a screen changes, under a virtual X display: the
# window tours the menu, the gallery (with a page turned), the tracing page, the battle and
# the counting game, ROUNDS times, driven with xdotool; every frame is traced to the event
# log (PIPKIN_SLOW_FRAME_MS=0). Each tap holds the button down PRESS_S seconds (0.1, as a
# child's finger does; 0 for a bare click). Prints, for each step of the first tour and the
# worst over all tours, the longest frame within a second of the tap, and how many frames
# took over 33 ms.
#   scripts/measure-frames.sh [PIPKIN] [ROUNDS] [ipad|iphone]
set -uo pipefail

PIPKIN=${1:-build/app/pipkin}
ROUNDS=${2:-3}
DEVICE=${3:-ipad}
PRESS_S=${PRESS_S:-0.1}  # how long a tap holds the button down (0: a bare click)

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  PIPKIN=$(realpath "$PIPKIN")
  INSIDE_XVFB=1 exec "$(dirname "$0")/virtual-display.sh" bash "$0" "$PIPKIN" "$ROUNDS" "$DEVICE"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Stage points of the menu's buttons and of each activity's way back, for each layout.
if [ "$DEVICE" = ipad ]; then
  STEPS=("gallery 170,236" "page 600,110,549,110" "menu 50,50" "tracing 398,236" "menu 69,69"
         "battle 626,236" "menu 68,68" "counting 854,236" "menu 68,68")
else
  STEPS=("gallery 80,110" "page 280,52,230,52" "menu 96,32" "tracing 186,110" "menu 32,32"
         "battle 293,110" "menu 32,32" "counting 400,110" "menu 32,32")
fi

PIPKIN_SLOW_FRAME_MS=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$PIPKIN" --device "$DEVICE" \
  --lang en --seed 1 --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9 \
  --log "$WORK/log.txt" >"$WORK/out.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "^pip - kin\$" | head -n 1)
[ -n "$wid" ] || { echo "the window did not open:"; cat "$WORK/out.txt"; exit 1; }
sleep 2
now_ms() {  # the run's clock, read from the last line of its log
  tail -n 1 "$WORK/log.txt" | cut -d' ' -f1
}
: >"$WORK/marks.txt"
for round in $(seq 1 "$ROUNDS"); do
  for step in "${STEPS[@]}"; do
    name=${step%% *}
    p=${step#* }
    echo "$round $name $(now_ms)" >>"$WORK/marks.txt"
    IFS=, read -r -a c <<<"$p"
    if [ "${#c[@]}" -eq 4 ]; then
      xdotool mousemove --window "$wid" "${c[0]}" "${c[1]}" mousedown 1
      for i in 1 2 3 4 5; do
        xdotool mousemove --window "$wid" $((c[0] + (c[2] - c[0]) * i / 5)) "${c[1]}"
        sleep 0.03
      done
      xdotool mouseup 1
    else
      # A finger's tap: pressed for a tenth of a second, as a child's lasts.
      xdotool mousemove --window "$wid" "${c[0]}" "${c[1]}" mousedown 1
      sleep "$PRESS_S"
      xdotool mouseup 1
    fi
    sleep 1.5
  done
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

python3 - "$WORK/log.txt" "$WORK/marks.txt" "$ROUNDS" <<'PY'
import re, sys
frames = []
for line in open(sys.argv[1]):
    m = re.match(r"(\d+) trace frame \d+ took ([\d.]+) ms \(game ([\d.]+), drawing ([\d.]+)\)", line)
    if m:
        frames.append(tuple(float(x) for x in m.groups()))
marks = [l.split() for l in open(sys.argv[2])]
worst = {}
print("step        first tour: longest frame (game + drawing)    worst over %s tours" % sys.argv[3])
rows = []
for i, (rnd, name, t) in enumerate(marks):
    t = float(t)
    end = float(marks[i + 1][2]) if i + 1 < len(marks) else t + 1500
    inside = [f for f in frames if t <= f[0] < end]
    top = max(inside, key=lambda f: f[1]) if inside else (0, 0, 0, 0)
    key = (name, i % (len(marks) // int(sys.argv[3])))
    worst[key] = max(worst.get(key, 0), top[1])
    if rnd == "1":
        rows.append((key, "%-10s  %6.1f ms (%5.1f + %5.1f)" % (name, top[1], top[2], top[3])))
for key, text in rows:
    print("%s                 %6.1f ms" % (text, worst[key]))
# The first frame is drawn before the window is mapped (nobody sees it wait): told apart.
first, frames = (frames[0], frames[1:]) if frames else ((0, 0, 0, 0), [])
print("first frame, before the window is mapped: %.1f ms" % first[1])
print("frames over 33 ms after it: %d of %d; longest %.1f ms" % (
    sum(1 for f in frames if f[1] > 33), len(frames), max(f[1] for f in frames) if frames else 0))
PY
