#!/usr/bin/env bash
# A window run without an audio device: the console shows one line, that the game plays
# silently, and nothing of the diagnostic trace (the screen height, the device type, the
# captions, the statistics server's failure), which the event log keeps.
#   quiet.sh PIPKIN XWIN OUTDIR
set -uo pipefail

source "$(dirname "$0")/../window/harness.sh" "$@"
LOG=$OUT/quiet.log
rm -f "$LOG" "$OUT"/stderr.txt

SDL_AUDIODRIVER=no-such-driver "$PIPKIN" --device ipad --lang en --seed 1 --log "$LOG" \
  --stats-url http://127.0.0.1:9 2>"$OUT/stderr.txt" &
pid=$!

timeout 20 xdotool search --sync --name "^$TITLE\$" >/dev/null || fail "no window titled '$TITLE'"
wait_for_line " trace Ipad$" 10 || fail "no device type in the event log"
wait_for_line " trace Learn Numbers" 10 || fail "the captions never loaded"
wait_for_line " http error " 10 || fail "the statistics request did not fail"
sleep 0.3

close_window

grep -q " trace 1536$" "$LOG" || fail "the event log lost the screen height"
[ "$(wc -l <"$OUT/stderr.txt")" = 1 ] || fail "the console shows more or less than one line"
grep -q -E "^pipkin: no audio device \(.*\); the game plays silently$" "$OUT/stderr.txt" ||
  fail "the console does not say that the game plays silently"
echo "console test passed: $(cat "$OUT/stderr.txt")"
