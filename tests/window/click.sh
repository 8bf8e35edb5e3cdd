#!/usr/bin/env bash
# Starts pipkin in a real window under Xvfb, clicks the menu's counting button with
# xdotool, waits for the click cue and the activity music in the event log, leaves the
# activity with its back button, takes a picture of the window, then closes it as a window
# manager would and expects a clean exit.
#   click.sh PIPKIN XWIN OUTDIR
set -uo pipefail

source "$(dirname "$0")/harness.sh" "$@"
LOG=$OUT/window.log
rm -f "$LOG" "$OUT"/window.png "$OUT"/stderr.txt

# A mixer on SDL's dummy driver: sounds take their real time without a sound card.
SDL_AUDIODRIVER=dummy "$PIPKIN" --device ipad --lang en --seed 1 --log "$LOG" \
  --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9 2>"$OUT/stderr.txt" &
pid=$!

wid=$(find_window) || fail "no window titled '$TITLE'"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 1024x768 ] || fail "the window is $geometry, not the iPad stage 1024x768"
sleep 0.5  # a few frames, so the window has been drawn

wait_for_line " sound start zel.sounds.MainBG channel=1 volume=1$" 10 ||
  fail "the menu music did not start"

# The counting button of the iPad menu, then the activity's back button.
# A click that comes while the new window does not take the pointer yet is lost, as it would
# be on a desktop: click again, once a second, until the click cue starts.
for _ in $(seq 10); do
  xdotool mousemove --window "$wid" 854 236 click 1
  wait_for_line " sound start zel.sounds.Click channel=[0-9]* volume=1$" 1 && break
done
wait_for_line " sound start zel.sounds.Click channel=[0-9]* volume=1$" 1 ||
  fail "the button's click started no sound"
wait_for_line " sound start zel.sounds.GameBG " 10 || fail "the activity music did not start"
sleep 0.3
xdotool mousemove --window "$wid" 69 69 click 1
wait_for_line " sound start zel.sounds.MainBG channel=[0-9]* volume=1$" 10 &&
  [ "$(grep -c " sound start zel.sounds.MainBG " "$LOG")" -ge 2 ] ||
  fail "leaving the activity did not bring the menu music back"
sleep 0.3

"$XWIN" shot "$TITLE" "$OUT/window.png" || fail "cannot take a picture of the window"
close_window
unexpected=$(grep -v -E " (sound|http|trace) " "$LOG")
[ -z "$unexpected" ] || fail "unexpected lines in the event log: $unexpected"
echo "window test passed: $(wc -l <"$LOG") log lines, picture in $OUT/window.png"
