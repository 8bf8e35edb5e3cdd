#!/usr/bin/env bash
# The game's memory on the iPad layout, against its targets:
#  - peak resident memory (VmHWM) of a headless run after a tour of every activity, driven by
#    a scenario script;
#  - growth of the resident memory (VmRSS) of a headless run over TRIPS round trips menu ->
#    each of the four activities -> menu (a generated script), read after trip TRIPS/10 and
#    after the last one;
#  - peak resident memory of the window under a virtual X display after the same tour, driven
#    with xdotool, and (WINDOW_TRIPS, default 20) the window's growth over as many round trips.
# A headless run is read while it waits to write a screenshot into a named pipe, so each
# figure belongs to a known point of its script. The services are pointed at a closed port
# on this machine: no outside host is asked.
#   scripts/measure-memory.sh [PIPKIN] [TRIPS]
set -uo pipefail

PIPKIN=${1:-build/app/pipkin}
TRIPS=${2:-1000}
WINDOW_TRIPS=${WINDOW_TRIPS:-20}
PEAK_WINDOW_MB=80
PEAK_HEADLESS_MB=60
GROWTH_KB=1024

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  PIPKIN=$(realpath "$PIPKIN")
  INSIDE_XVFB=1 exec "$(dirname "$0")/virtual-display.sh" bash "$0" "$PIPKIN" "$TRIPS"
fi

COMMON=(--device ipad --lang en --seed 1 --stats-url http://127.0.0.1:9
        --api-url http://127.0.0.1:9)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0

status_kb() {  # field of /proc/PID/status, in kB
  awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"
}

judge() {  # value limit: sets v to "ok" or "OVER"
  v=ok
  if [ "$1" -gt "$2" ]; then v=OVER; failed=1; fi
}

# The round trip through the four activities, as scenario script lines, with a page turned in
# the gallery. A headless run draws only for a screenshot: one of each screen (thrown away)
# makes it draw what a window would.
round_trip() {
  cat <<'EOF'
tap @toUchim
wait 1200
shot /dev/null
swipe 600 110 549 110 200
wait 600
shot /dev/null
tap @toBackMenu
wait 300
tap @toRis
wait 600
shot /dev/null
tap @toBackMenu
wait 300
tap @toBattle
wait 600
shot /dev/null
tap @toBackMenu
wait 300
tap @toCount
wait 600
shot /dev/null
tap @toBackMenu
wait 300
EOF
}

# Starts a headless run of SCRIPT in the background; each `shot NAME.fifo` of the script is
# made a named pipe first, so the run waits there until read_mark takes its figures.
start_headless() {
  local script=$1
  (cd "$WORK" && exec "$PIPKIN" --headless --script "$script" "${COMMON[@]}" \
    >"$WORK/out.txt" 2>&1) &
  pid=$!
}

# Waits for the run to reach the shot MARK, prints "RSS HWM" in kB, and lets it go on.
read_mark() {
  local mark=$WORK/$1.fifo
  local rss hwm
  # Opening the pipe to write, the run waits for a reader ("wait_for_partner").
  until grep -q partner "/proc/$pid/wchan" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "0 0"; return 1; fi
    sleep 0.05
  done
  rss=$(status_kb "$pid" VmRSS)
  hwm=$(status_kb "$pid" VmHWM)
  cat "$mark" >/dev/null
  echo "$rss $hwm"
}

# --- headless: a tour of every activity ---
{
  echo "settle"
  echo "wait 100"
  echo "shot /dev/null"
  round_trip
  echo "shot tour.fifo"
} >"$WORK/tour.script"
mkfifo "$WORK/tour.fifo"
start_headless "$WORK/tour.script"
read -r rss hwm < <(read_mark tour)
wait "$pid" || { echo "the headless tour failed:"; cat "$WORK/out.txt"; exit 1; }
judge "$hwm" $((PEAK_HEADLESS_MB * 1024))
printf "headless  peak RSS after visiting every activity   %6.1f MB  (target <= %d MB)  %s\n" \
  "$(echo "$hwm / 1024" | bc -l)" $PEAK_HEADLESS_MB $v

# --- headless: growth over TRIPS round trips ---
early=$((TRIPS / 10))
[ "$early" -ge 1 ] || early=1
{
  echo "settle"
  echo "wait 100"
  for i in $(seq 1 "$TRIPS"); do
    round_trip
    if [ "$i" -eq "$early" ]; then echo "shot early.fifo"; fi
  done
  echo "shot late.fifo"
} >"$WORK/trips.script"
mkfifo "$WORK/early.fifo" "$WORK/late.fifo"
start=$(date +%s)
start_headless "$WORK/trips.script"
read -r rss1 _ < <(read_mark early)
read -r rss2 hwm2 < <(read_mark late)
wait "$pid" || { echo "the headless round trips failed:"; cat "$WORK/out.txt"; exit 1; }
growth=$((rss2 - rss1))
printf "headless  RSS after round trip %d: %.1f MB, after round trip %d: %.1f MB (%d s)\n" \
  "$early" "$(echo "$rss1 / 1024" | bc -l)" "$TRIPS" "$(echo "$rss2 / 1024" | bc -l)" \
  $(($(date +%s) - start))
judge "$growth" $GROWTH_KB
printf "headless  growth over round trips %d..%d          %+7d kB  (target <= %d kB)  %s\n" \
  "$early" "$TRIPS" "$growth" $GROWTH_KB $v
printf "headless  peak RSS over %d round trips           %6.1f MB\n" "$TRIPS" \
  "$(echo "$hwm2 / 1024" | bc -l)"

# --- the window: the same tour with xdotool ---
TITLE="pip - kin"
# Stage points of the menu's buttons and of each activity's way back, in the order toured.
MENU_TAPS=("170,236" "398,236" "626,236" "854,236")
BACK_TAPS=("50,50" "69,69" "68,68" "68,68")

SDL_AUDIODRIVER=dummy "$PIPKIN" "${COMMON[@]}" >"$WORK/window.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "^$TITLE\$" | head -n 1)
if [ -z "$wid" ]; then
  echo "the window did not open:"
  cat "$WORK/window.txt"
  exit 1
fi
sleep 2
tap() {
  xdotool mousemove --window "$wid" "${1%,*}" "${1#*,}" click 1
  sleep "$2"
}
window_trip() {
  local i
  for i in 0 1 2 3; do
    tap "${MENU_TAPS[$i]}" 1.2
    tap "${BACK_TAPS[$i]}" 0.6
  done
}
window_trip
sleep 1
hwm=$(status_kb "$pid" VmHWM)
judge "$hwm" $((PEAK_WINDOW_MB * 1024))
printf "window    peak RSS after visiting every activity   %6.1f MB  (target <= %d MB)  %s\n" \
  "$(echo "$hwm / 1024" | bc -l)" $PEAK_WINDOW_MB $v
if [ "$WINDOW_TRIPS" -gt 1 ]; then
  early=$((WINDOW_TRIPS / 4))
  [ "$early" -ge 2 ] || early=2
  for i in $(seq 2 "$WINDOW_TRIPS"); do
    window_trip
    if [ "$i" -eq "$early" ]; then sleep 1; rss1=$(status_kb "$pid" VmRSS); fi
  done
  sleep 1
  rss2=$(status_kb "$pid" VmRSS)
  hwm=$(status_kb "$pid" VmHWM)
  printf "window    growth over round trips %d..%d            %+7d kB  (peak %.1f MB)\n" \
    "$early" "$WINDOW_TRIPS" $((rss2 - rss1)) "$(echo "$hwm / 1024" | bc -l)"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

exit $failed
