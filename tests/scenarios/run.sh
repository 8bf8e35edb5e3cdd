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

status=0
if [ "${PIPKIN_UPDATE_GOLDEN:-}" = 1 ]; then
  cp compared.log "$SCENARIO.log"
elif ! diff -u "$SCENARIO.log" compared.log; then
  echo "FAIL: the event log differs from $SCENARIO.log"
  status=1
fi

IFS=, read -ra shots <<<"$PNGS"
for shot in "${shots[@]}"; do
  file=${shot%%:*} size=${shot#*:}
  if [ ! -s "$file" ]; then
    echo "FAIL: no screenshot $file"
    status=1
    continue
  fi
  # The PNG signature, then the IHDR chunk: width and height as 4-byte big-endian numbers.
  read -ra b <<<"$(od -An -tu1 -N24 -w24 "$file")"
  if [ "${b[1]}${b[2]}${b[3]}" != 807871 ]; then
    echo "FAIL: $file is not a PNG"
    status=1
    continue
  fi
  w=$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))
  h=$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))
  if [ "${w}x${h}" != "$size" ]; then
    echo "FAIL: $file is ${w}x${h}, not $size"
    status=1
  fi
done
[ $status -eq 0 ] && echo "scenario $(basename "$SCENARIO") passed"
exit $status
