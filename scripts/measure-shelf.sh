#!/usr/bin/env bash
# The iPad shelf with a long catalogue, in the window and headless, for one or more builds
# measured in turn (ROUNDS rounds, the builds interleaved in each):
#  - the window, under a virtual X display and driven with xdotool: the shelf pulled open,
#    its content dragged up ten times and down five, the shelf closed, a menu button
#    tapped and the way back taken; every frame is traced to the event log
#    (PIPKIN_SLOW_FRAME_MS=0). Prints the frames over 100 ms (the first, drawn before the
#    window is mapped, left out), the longest, the peak resident memory (VmHWM), and how
#    long the tap on the menu took to be answered (its click);
#  - a headless run that opens the shelf and settles (at most 60 s), timed with APPS
#    applications and with 9.
# The catalogue comes from scripts/catalogue-server.py on this machine.
#   scripts/measure-shelf.sh PIPKIN [PIPKIN...]      (APPS=10000 ROUNDS=1 by default)
set -uo pipefail

APPS=${APPS:-10000}
ROUNDS=${ROUNDS:-1}
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  builds=()
  for b in "${@:-build/app/pipkin}"; do builds+=("$(realpath "$b")"); done
  INSIDE_XVFB=1 exec "$HERE/virtual-display.sh" bash "$0" "${builds[@]}"
fi

WORK=$(mktemp -d)
servers=()
trap 'for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done; rm -rf "$WORK"' EXIT

serve() {  # apps name: starts a catalogue server, its address in $WORK/name.url
  python3 "$HERE/catalogue-server.py" --apps "$1" >"$WORK/$2.url" &
  servers+=($!)
  until [ -s "$WORK/$2.url" ]; do sleep 0.1; done
}
serve "$APPS" long
serve 9 short
LONG=$(head -n 1 "$WORK/long.url")
SHORT=$(head -n 1 "$WORK/short.url")

status_kb() {  # field of /proc/PID/status, in kB
  awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"
}
now_ms() {  # the run's clock, read from the last line of its log
  tail -n 1 "$1" | cut -d' ' -f1
}

drag() {  # window x y1 y2: a finger's drag in ten steps
  local i
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$1" "$2" $(($3 + ($4 - $3) * i / 10))
    sleep 0.02
  done
  xdotool mouseup 1
}

window_run() {  # pipkin log: prints "frames_over_100 longest_ms peak_kb tap_answer_ms"
  local pipkin=$1 log=$2 pid wid i tap
  PIPKIN_SLOW_FRAME_MS=0 SDL_AUDIODRIVER=dummy "$pipkin" --device ipad --lang en --seed 1 \
    --stats-url "$LONG/stats" --api-url "$LONG" --log "$log" >"$log.out" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^pip - kin\$" | head -n 1)
  [ -n "$wid" ] || { echo "the window did not open" >&2; cat "$log.out" >&2; return 1; }
  sleep 2
  drag "$wid" 512 750 640  # the tab, up: the shelf opens and asks for the catalogue
  sleep 4
  for i in 1 2 3 4 5 6 7 8 9 10; do drag "$wid" 512 650 350; sleep 0.3; done
  for i in 1 2 3 4 5; do drag "$wid" 512 350 650; sleep 0.3; done
  drag "$wid" 512 200 300  # the tab, down
  sleep 1.5
  tap=$(now_ms "$log")
  xdotool mousemove --window "$wid" 170 236 mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 2
  xdotool mousemove --window "$wid" 50 50 mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 1
  local peak
  peak=$(status_kb "$pid" VmHWM)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  python3 - "$log" "$tap" "$peak" <<'PY'
import re, sys
frames, click = [], None
tap = float(sys.argv[2])
for line in open(sys.argv[1]):
    m = re.match(r"(\d+) trace frame \d+ took ([\d.]+) ms", line)
    if m:
        frames.append(float(m.group(2)))
    m = re.match(r"(\d+) sound start zel\.sounds\.Click", line)
    if m and click is None and float(m.group(1)) >= tap:
        click = float(m.group(1)) - tap
frames = frames[1:]  # the first is drawn before the window is mapped
print(sum(1 for f in frames if f > 100), max(frames) if frames else 0, sys.argv[3],
      -1 if click is None else click)
PY
}

headless_run() {  # pipkin url: prints the run's seconds
  local script=$WORK/open.script start end
  printf 'settle\nwait 100\nswipe 512 750 512 650 300\nsettle 60000\nwait 600\nshot /dev/null\n' \
    >"$script"
  start=$(date +%s.%N)
  (cd "$WORK" && "$1" --headless --device ipad --lang en --seed 1 --script "$script" \
    --stats-url "$2/stats" --api-url "$2" >/dev/null 2>&1)
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

for round in $(seq 1 "$ROUNDS"); do
  for pipkin in "$@"; do
    read -r over longest peak click < <(window_run "$pipkin" "$WORK/window.log")
    long=$(headless_run "$pipkin" "$LONG")
    short=$(headless_run "$pipkin" "$SHORT")
    printf "%s (round %d, %d applications)\n" "$pipkin" "$round" "$APPS"
    printf "  window: frames over 100 ms %d, longest %.1f ms, peak RSS %.1f MB, menu tap answered after %s ms\n" \
      "$over" "$longest" "$(echo "$peak / 1024" | bc -l)" "$click"
    printf "  headless: opened and settled in %.2f s (%.2f s with 9 applications)\n" "$long" "$short"
  done
done
