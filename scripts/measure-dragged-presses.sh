#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the window, iPad layout, after PRESSES presses of the menu's
# buttons (in turn) that are dragged off the button before the release, as a child changing
# her mind does: nothing opens, and the pictures made for the press must not stay behind.
# Each press is held HOLD_S seconds, long enough for the workers to make its pictures.
#   scripts/measure-dragged-presses.sh [PIPKIN] [PRESSES]
set -uo pipefail

PIPKIN=${1:-build/app/pipkin}
PRESSES=${2:-500}
HOLD_S=${HOLD_S:-0.15}
PEAK_WINDOW_MB=80

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  PIPKIN=$(realpath "$PIPKIN")
  INSIDE_XVFB=1 exec "$(dirname "$0")/virtual-display.sh" bash "$0" "$PIPKIN" "$PRESSES"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
status_kb() {  # field of /proc/PID/status, in kB
  awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"
}

# The services are pointed at a closed port on this machine: no outside host is asked.
SDL_AUDIODRIVER=dummy "$PIPKIN" --device ipad --lang en --seed 1 --stats-url http://127.0.0.1:9 \
  --api-url http://127.0.0.1:9 --log "$WORK/log.txt" >"$WORK/window.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "^pip - kin\$" | head -n 1)
if [ -z "$wid" ]; then
  echo "the window did not open:"
  cat "$WORK/window.txt"
  exit 1
fi
sleep 2
start_kb=$(status_kb "$pid" VmHWM)
# Stage points of the menu's buttons, and a place on the menu where no button is.
BUTTONS=("170,236" "398,236" "626,236" "854,236")
OFF="660,470"
for i in $(seq 0 $((PRESSES - 1))); do
  b=${BUTTONS[$((i % 4))]}
  xdotool mousemove --window "$wid" "${b%,*}" "${b#*,}" mousedown 1
  sleep "$HOLD_S"
  xdotool mousemove --window "$wid" "${OFF%,*}" "${OFF#*,}" mouseup 1
  sleep 0.05
done
sleep 1
hwm=$(status_kb "$pid" VmHWM)
rss=$(status_kb "$pid" VmRSS)
opened=$(grep -c 'sound start zel.sounds.GameBG' "$WORK/log.txt")
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
verdict=ok
[ "$hwm" -le $((PEAK_WINDOW_MB * 1024)) ] || verdict=OVER
printf "window  peak RSS at the menu %.1f MB; after %d presses dragged off %.1f MB (now %.1f MB)" \
  "$(echo "$start_kb / 1024" | bc -l)" "$PRESSES" "$(echo "$hwm / 1024" | bc -l)" \
  "$(echo "$rss / 1024" | bc -l)"
printf "  (target <= %d MB)  %s; activities opened: %d\n" $PEAK_WINDOW_MB $verdict "$opened"
[ "$verdict" = ok ] && [ "$opened" -eq 0 ]
