#!/usr/bin/env bash
# How long the window's frames take while the banner's picture is downloaded and stored:
# RUNS first starts (each with an empty storage directory) against the loopback banner
# server of the banner's scenarios, which sends a picture of the stage's size, stored as
# 3 MB of pixels on the iPad. Every frame is traced (PIPKIN_SLOW_FRAME_MS=0); prints, for
# each run, the longest frame from the picture's arrival ("From Inet") to the frame after
# the store is done ("SAVED DATA"), how many of those frames took over 33 ms, and the
# longest frame of the run after the first (which is drawn before the window is mapped).
#   scripts/measure-banner-write.sh [PIPKIN] [RUNS] [ipad|iphone] [BANNER_SERVER]
set -uo pipefail

PIPKIN=${1:-build/app/pipkin}
RUNS=${2:-3}
DEVICE=${3:-ipad}
SERVER=${4:-$(dirname "$PIPKIN")/../tests/banner_server}
ART=$(realpath "$(dirname "$0")/../tests/services/banner/server")

if [ "${INSIDE_XVFB:-}" != 1 ]; then
  [ -x "$SERVER" ] || { echo "no banner server at $SERVER (build the target banner_server)"; exit 1; }
  PIPKIN=$(realpath "$PIPKIN")
  SERVER=$(realpath "$SERVER")
  INSIDE_XVFB=1 exec "$(dirname "$0")/virtual-display.sh" bash "$0" "$PIPKIN" "$RUNS" "$DEVICE" \
    "$SERVER"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
echo "run  longest frame, picture to store (game + drawing)  over 33 ms  longest after the first"
for run in $(seq 1 "$RUNS"); do
  rm -rf "$WORK/storage" "$WORK/log.txt"
  coproc BANNER_SERVER { "$SERVER" "$ART" "key-$run"; }
  read -r -t 30 port <&"${BANNER_SERVER[0]}" || { echo "the banner server did not start"; exit 1; }
  PIPKIN_SLOW_FRAME_MS=0 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$PIPKIN" --device "$DEVICE" \
    --lang en --seed 1 --storage "$WORK/storage" --api-url "http://127.0.0.1:$port" \
    --stats-url http://127.0.0.1:9 --log "$WORK/log.txt" >"$WORK/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    grep -q -E 'trace (SAVED DATA|Baner not cached)' "$WORK/log.txt" 2>/dev/null && break
    sleep 0.1
  done
  sleep 1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exec {BANNER_SERVER[1]}>&-
  wait "$BANNER_SERVER_PID" 2>/dev/null
  python3 - "$WORK/log.txt" "$run" <<'PY'
import re, sys
span, after_first, inside, saved = [], [], False, False
for line in open(sys.argv[1]):
    if " trace From Inet" in line:
        inside = True
    if re.search(r" trace (SAVED DATA|Baner not cached)", line):
        saved = True
    m = re.match(r"\d+ trace frame (\d+) took ([\d.]+) ms \(game ([\d.]+), drawing ([\d.]+)\)", line)
    if not m:
        continue
    n, took, game, drawing = int(m[1]), float(m[2]), float(m[3]), float(m[4])
    if n > 1:
        after_first.append(took)
    if inside:
        span.append((took, game, drawing))
        if saved:  # the frame in which the store's outcome came is the last one looked at
            inside = False
if not span:
    print("%3s  the picture never arrived" % sys.argv[2])
    sys.exit()
took, game, drawing = max(span)
print("%3s  %6.1f ms (%.1f + %.1f) of %d frames%s  %10d  %10.1f ms" % (
    sys.argv[2], took, game, drawing, len(span), "" if saved else " (not stored)",
    sum(1 for t in span if t[0] > 33), max(after_first or [0])))
PY
done
