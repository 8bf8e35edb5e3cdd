#!/usr/bin/env bash
# Prints the integrated loudness (EBU R128 / ITU-R BS.1770, LUFS) and the true peak (dBTP)
# of every recording, grouped as the game levels them (scripts/generate-sounds.sh), with
# each group's spread. Needs ffmpeg (apt-get install ffmpeg); not part of `make test`,
# whose check of the same figures (tests/assets/sound_files_test.cpp) uses libebur128.
#
# Usage: scripts/measure-loudness.sh [sounds-dir]   (default: assets/sounds)
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${1:-$ROOT/assets/sounds}
command -v ffmpeg >/dev/null || { echo "missing tool: ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
# shellcheck source=scripts/loudness.sh
source "$ROOT/scripts/loudness.sh"

tail -n +2 "$DIR/manifest.tsv" | while IFS=$'\t' read -r class file _; do
  printf '%s\t%s\t%s\n' "$(sound_group "$class")" "$class" "$(loudness "$DIR/$file")"
done | sort -t$'\t' -k1,1 -k2,2 | awk -F'\t' '
  function flush() {
    if (g != "") printf "  %-8s spread %.1f LU (%.1f to %.1f LUFS), highest true peak %.1f dBTP\n\n", g, hi - lo, lo, hi, tp
  }
  $1 != g { flush(); g = $1; lo = 1e9; hi = -1e9; tp = -1e9; printf "%s\n", g }
  {
    split($3, v, " ")
    printf "  %-40s %6.1f LUFS %6.1f dBTP\n", $2, v[1], v[2]
    if (v[1] < lo) lo = v[1]
    if (v[1] > hi) hi = v[1]
    if (v[2] > tp) tp = v[2]
  }
  END { flush() }'
