#!/usr/bin/env bash
# Starts pipkin in a real window under Xvfb, clicks the menu's counting button with
# xdotool, waits for the click cue and the activity music in the event log, leaves the
# activity with its back button, takes a picture of the window, then closes it as a window
# manager would and expects a clean exit.
#   click.sh PIPKIN XWIN OUTDIR
set -uo pipefail

if [ "${1:-}" != --inside ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: the real-window test is skipped"
    exit 77
  fi
  mkdir -p "$3"
  rm -f "$3"/window.log "$3"/window.png "$3"/stderr.txt
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$@"
fi
shift
PIPKIN=$1 XWIN=$2 OUT=$3
TITLE="pip - kin"
LOG=$OUT/window.log

fail() {
  echo "FAIL: $*"
  echo "--- event log"; cat "$LOG" 2>/dev/null
  echo "--- stderr"; cat "$OUT/stderr.txt" 2>/dev/null
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Waits up to $2 seconds for a line of the log that matches $1.
wait_for_line() {
  for _ in $(seq $(($2 * 10))); do
    grep -q -- "$1" "$LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# A mixer on SDL's dummy driver: sounds take their real time without a sound card.
SDL_AUDIODRIVER=dummy "$PIPKIN" --device ipad --lang en --seed 1 --log "$LOG" \
  --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9 2>"$OUT/stderr.txt" &
pid=$!

wid=$(timeout 20 xdotool search --sync --name "^$TITLE\$" | head -n 1) || true
[ -n "$wid" ] || fail "no window titled '$TITLE'"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 1024x768 ] || fail "the window is $geometry, not the iPad stage 1024x768"
sleep 0.5  # a few frames, so the window has been drawn

wait_for_line " sound start zel.sounds.MainBG channel=1 volume=1$" 10 ||
  fail "the menu music did not start"

# The counting button of the iPad menu, then the activity's back button.
xdotool mousemove --window "$wid" 854 236 click 1
wait_for_line " sound start zel.sounds.Click channel=[0-9]* volume=1$" 10 ||
  fail "the button's click started no sound"
wait_for_line " sound start zel.sounds.GameBG " 10 || fail "the activity music did not start"
sleep 0.3
xdotool mousemove --window "$wid" 69 69 click 1
wait_for_line " sound start zel.sounds.MainBG channel=[0-9]* volume=1$" 10 &&
  [ "$(grep -c " sound start zel.sounds.MainBG " "$LOG")" -ge 2 ] ||
  fail "leaving the activity did not bring the menu music back"
sleep 0.3

"$XWIN" shot "$TITLE" "$OUT/window.png" || fail "cannot take a picture of the window"
"$XWIN" close "$TITLE" || fail "cannot ask the window to close"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "pipkin still runs 10 s after its window was closed"
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "pipkin exited with $rc after its window was closed"
unexpected=$(grep -v -E " (sound|http|trace) " "$LOG")
[ -z "$unexpected" ] || fail "unexpected lines in the event log: $unexpected"
echo "window test passed: $(wc -l <"$LOG") log lines, picture in $OUT/window.png"
