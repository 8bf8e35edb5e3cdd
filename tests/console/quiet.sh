#!/usr/bin/env bash
# Window runs, with and without an audio device: the console shows only what a player needs
# (without a device, one line: the game plays silently) and nothing of the diagnostic trace
# (the screen height, the device type, the captions, the statistics server's failure),
# which the event log keeps.
#   quiet.sh PIPKIN XWIN OUTDIR
set -uo pipefail

source "$(dirname "$0")/../window/harness.sh" "$@"

# run AUDIO-DRIVER [AUDIODEV]: starts pipkin, waits for its start-up to be over, closes its
# window.
run() {
  LOG=$OUT/quiet-$1.log
  rm -f "$LOG" "$OUT"/stderr.txt
  env SDL_AUDIODRIVER="$1" ${2:+AUDIODEV="$2"} "$PIPKIN" --device ipad --lang en --seed 1 --log "$LOG" \
    --stats-url http://127.0.0.1:9 2>"$OUT/stderr.txt" &
  pid=$!
  find_window >/dev/null || fail "no window titled '$TITLE'"
  wait_for_line " trace Ipad$" 10 || fail "no device type in the event log"
  wait_for_line " trace Learn Numbers" 10 || fail "the captions never loaded"
  wait_for_line " http error " 10 || fail "the statistics request did not fail"
  sleep 0.3
  close_window
  grep -q " trace 1536$" "$LOG" || fail "the event log lost the screen height"
}

# Without a device: no driver at all, and ALSA without a sound card (a card that no machine
# has), where the sound library itself would print every step of its failure.
#   one_line WHAT: the console holds the one line that the game plays silently.
one_line() {
  [ "$(wc -l <"$OUT/stderr.txt")" = 1 ] || fail "$1: the console shows other than one line"
  grep -q -E "^pipkin: no audio device \(.*\); the game plays silently$" "$OUT/stderr.txt" ||
    fail "$1: the console does not say that the game plays silently"
}
run no-such-driver
one_line "no audio driver"
silent=$(cat "$OUT/stderr.txt")
run alsa hw:99
one_line "ALSA without a sound card"

run dummy
[ -s "$OUT/stderr.txt" ] && fail "with an audio device the console is not empty"

echo "console test passed: '$silent' without an audio device, nothing with one"
