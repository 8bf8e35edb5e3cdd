#!/usr/bin/env bash
# Runs one scenario headless and checks what it left.
#   run.sh PIPKIN SCENARIO OUTDIR PNGS [OPTION...]
# SCENARIO is the path without extension of NAME.script and NAME.log; PNGS is a comma-
# separated list of FILE:WxH, the screenshots the script writes (into OUTDIR, its working
# directory) with the size each must have. PIPKIN_UPDATE_GOLDEN=1 rewrites NAME.log.
set -uo pipefail
PIPKIN=$1 SCENARIO=$2 OUT=$3 PNGS=$4
shift 4

mkdir -p "$OUT"
cd "$OUT" || exit 1
rm -f ./*.png actual.log compared.log

"$PIPKIN" --headless --script "$SCENARIO.script" --log actual.log "$@"
rc=$?
if [ $rc -ne 0 ]; then
  echo "FAIL: pipkin exited with $rc"
  exit 1
fi

# The publisher's servers answer when the network does, not on the run's clock: their
# replies are left out of the comparison (the requests themselves stay in).
grep -v -E '^[0-9]+ (http (done|error) |trace (complete|ioerror|IOError Baner)$)' actual.log >compared.log

exec bash "$(dirname "$0")/check-outcome.sh" "$SCENARIO" "$PNGS"
