#!/usr/bin/env bash
# What pipkin says and how it exits when it cannot run as asked.
#   command-line.sh PIPKIN OUTDIR
set -uo pipefail
PIPKIN=$1 OUT=$2
mkdir -p "$OUT"
cd "$OUT" || exit 1
status=0

source "$(dirname "${BASH_SOURCE[0]}")/expect.sh"

printf 'wait 10\n\ntap 1 2 3\n' >bad.script
printf 'wait 10\ntap @missing\n' >missing.script
printf 'tap 1 1\n' >ok.script

expect 2 "pipkin: unknown option '--fullscreen'" -- "$PIPKIN" --fullscreen
grep -q '^usage: pipkin ' stderr.txt || { echo "FAIL: no usage after an unknown option"; status=1; }
expect 2 "pipkin: --device is ipad or iphone, not 'nokia'" -- "$PIPKIN" --device nokia
expect 2 "pipkin: --script needs --headless" -- "$PIPKIN" --script ok.script
expect 0 "" -- "$PIPKIN" --help
grep -q '^usage: pipkin ' stdout.txt || { echo "FAIL: --help shows no usage"; status=1; }
expect 1 "bad.script:3: tap wants X Y or @NAME" -- "$PIPKIN" --headless --script bad.script
expect 1 "missing.script:2: no visible object named 'missing'" -- \
  "$PIPKIN" --headless --script missing.script
expect 1 "pipkin: cannot read the script: cannot open nowhere.script: No such file or directory" -- \
  "$PIPKIN" --headless --script nowhere.script
expect 1 "pipkin: cannot write the log no-such-dir/x.log" -- \
  "$PIPKIN" --headless --script ok.script --log no-such-dir/x.log
expect 1 "pipkin: no display available; run with --headless or under xvfb-run" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$PIPKIN"

# Headless without a script: start-up, settle, five seconds, then a clean end.
"$PIPKIN" --headless --log default.log
rc=$?
[ $rc = 0 ] || { echo "FAIL: a headless run without a script exited with $rc"; status=1; }
[ -f default.log ] || { echo "FAIL: a headless run without a script wrote no log"; status=1; }

[ $status = 0 ] && echo "command line checks passed"
exit $status
