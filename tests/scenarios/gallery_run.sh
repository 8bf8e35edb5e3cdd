#!/usr/bin/env bash
# Runs one gallery scenario: the script of a layout against the expected log of a language.
#   gallery_run.sh PIPKIN SCRIPT EXPECTED OUTDIR PNGS [OPTION...]
# EXPECTED is the path without extension of the expected log; the rest is as for run.sh,
# which does the work on a pair of links named alike.
set -uo pipefail
PIPKIN=$1 SCRIPT=$2 EXPECTED=$3 OUT=$4 PNGS=$5
shift 5
name=$(basename "$EXPECTED")
mkdir -p "$OUT/case"
[ -e "$EXPECTED.log" ] || : >"$EXPECTED.log"
ln -sf "$SCRIPT" "$OUT/case/$name.script"
ln -sf "$EXPECTED.log" "$OUT/case/$name.log"
exec bash "$(dirname "$0")/run.sh" "$PIPKIN" "$OUT/case/$name" "$OUT" "$PNGS" "$@"
