#!/usr/bin/env bash
# What pipkin does with scripts and logs that a clumsy user or an attacker hands it: each
# case must end at once with a clear error and a non-zero status, never hang or abort.
#   damaged-input.sh PIPKIN OUTDIR
set -uo pipefail
PIPKIN=$1 OUT=$2
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$OUT" || exit 1
status=0

source "$(dirname "${BASH_SOURCE[0]}")/../scenarios/expect.sh"

NO_STATS=(--stats-url http://127.0.0.1:9)
mkdir folder.script
mkfifo fifo.script
printf 'wait 10\nwait 1e300\n' >long-wait.script
printf 'wait 1e9\n' >day-wait.script
printf 'tap 1 1\nswipe 0 0 10 10 1e12\n' >long-swipe.script
printf 'wait 10\n' >ok.script

expect 1 "pipkin: cannot read the script: not a regular file: /dev/zero" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script /dev/zero
expect 1 "pipkin: cannot read the script: not a regular file: folder.script" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script folder.script
expect 1 "pipkin: cannot read the script: not a regular file: fifo.script" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script fifo.script
expect 1 "long-wait.script:2: a time cannot exceed a day (86400000 ms): '1e300'" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script long-wait.script
expect 1 "day-wait.script:1: a time cannot exceed a day (86400000 ms): '1e9'" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script day-wait.script
expect 1 "long-swipe.script:2: a time cannot exceed a day (86400000 ms): '1e12'" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script long-swipe.script
expect 1 "pipkin: cannot write the log /dev/full" -- \
  "$PIPKIN" --headless "${NO_STATS[@]}" --script ok.script --log /dev/full

# The statistics token never reaches the log, and the request path has no "//", whatever
# the base address carries.
#   clean_log BASE-ADDRESS LOG BAD-PATTERN WHAT
clean_log() {
  expect 0 "" -- "$PIPKIN" --headless --stats-url "$1" --script ok.script --log "$2"
  if grep -q -- "$3" "$2"; then
    echo "FAIL: $4:"
    grep -- "$3" "$2"
    status=1
  fi
}
clean_log 'http://127.0.0.1:9/ok?x=1' query.log 'auth_token=[^*]' "the statistics token is in the log"
clean_log 'http://127.0.0.1:9/' slash.log '127.0.0.1:9//' "a base address ending in / gives //"

[ $status = 0 ] && echo "damaged input checks passed"
exit $status
