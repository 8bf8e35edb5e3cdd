#!/usr/bin/env bash
# Runs started at the same moment each get a virtual display of their own that works: the
# race of xvfb-run -a, where two of them could pick the same number, cannot happen.
#   displays.sh OUTDIR
set -uo pipefail
HELPER=$(dirname "$0")/../../scripts/virtual-display.sh
OUT=$1
rm -rf "$OUT"
mkdir -p "$OUT"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

for i in 1 2 3 4 5 6; do
  # Each holds its display a moment, so all of them are up at once.
  bash "$HELPER" sh -c 'xdotool getdisplaygeometry >/dev/null && echo "$DISPLAY" && sleep 1' \
    >"$OUT/$i.txt" 2>&1 &
done
wait
cat "$OUT"/*.txt
runs=$(cat "$OUT"/*.txt | grep -c '^:[0-9][0-9]*$')
distinct=$(cat "$OUT"/*.txt | grep '^:[0-9][0-9]*$' | sort -u | wc -l)
[ "$runs" = 6 ] || { echo "FAIL: $((6 - runs)) of 6 runs had no working display"; exit 1; }
[ "$distinct" = 6 ] || { echo "FAIL: 6 runs shared $distinct displays"; exit 1; }
echo "6 runs started at once had 6 displays of their own"
