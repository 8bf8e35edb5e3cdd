#!/usr/bin/env bash
# Checks what a scenario left in the working directory: compared.log must equal
# SCENARIO.log (PIPKIN_UPDATE_GOLDEN=1 rewrites it instead), and each of PNGS (a comma-
# separated list of FILE:WxH) must be a PNG of that size.
#   check-outcome.sh SCENARIO PNGS
set -uo pipefail
SCENARIO=$1 PNGS=$2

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
