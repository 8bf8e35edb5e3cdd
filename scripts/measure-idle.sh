#!/usr/bin/env bash
# The window's CPU use while idle, per screen and layout, under a virtual X display: each
# screen is reached from a fresh start with xdotool, left alone to settle, then measured
# over a span of real time from /proc (user + system time of the process). Also prints the
# peak resident memory of each run.
#   scripts/measure-idle.sh [PIPKIN] [SECONDS]
set -uo pipefail

PIPKIN=${1:-build/app/pipkin}
SECONDS_IDLE=${2:-10}

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  INSIDE_XVFB=1 exec "$(dirname "$0")/virtual-display.sh" bash "$0" "$PIPKIN" "$SECONDS_IDLE"
fi

TITLE="pip - kin"
HZ=$(getconf CLK_TCK)

cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# device, screen name, then the taps that reach the screen ("x,y" each)
measure() {
  local device=$1 screen=$2
  shift 2
  SDL_AUDIODRIVER=dummy "$PIPKIN" --device "$device" --lang en --seed 1 \
    --stats-url http://127.0.0.1:9 >/dev/null 2>&1 &
  local pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --name "^$TITLE\$" | head -n 1)
  sleep 2
  for tap in "$@"; do
    xdotool mousemove --window "$wid" "${tap%,*}" "${tap#*,}" click 1
    sleep 2
  done
  # The pointer off the window, so no hover keeps a button lit.
  xdotool mousemove 1270 1010
  sleep 1
  local t0 t1
  t0=$(cpu_ticks "$pid")
  sleep "$SECONDS_IDLE"
  t1=$(cpu_ticks "$pid")
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  printf "%-7s %-14s cpu %6.2f %% of a core   peak RSS %5d MB\n" "$device" "$screen" \
    "$(echo "($t1 - $t0) * 100 / $HZ / $SECONDS_IDLE" | bc -l)" $((peak / 1024))
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

measure ipad menu
measure ipad gallery 170,236
measure ipad tracing 398,236
measure ipad battle-choice 626,236
measure ipad count 854,236
measure iphone menu
measure iphone gallery 61,132
measure iphone tracing 180,132
measure iphone battle-choice 300,132
measure iphone count 419,132
