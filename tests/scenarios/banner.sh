#!/usr/bin/env bash
# Runs one banner scenario headless against the loopback stand-in of the API server.
#   banner.sh PIPKIN SERVER ART_DIR SCENARIO OUTDIR PNGS [OPTION...]
# Like run.sh, with the server started first and stopped after; its port is written as
# PORT in the log compared with SCENARIO.log. The storage directory starts empty.
# BANNER_PROFILE, when set, names the server's profile of pictures far too large.
set -uo pipefail
PIPKIN=$1 SERVER=$2 ART=$3 SCENARIO=$4 OUT=$5 PNGS=$6
shift 6

mkdir -p "$OUT"
cd "$OUT" || exit 1
rm -rf ./*.png actual.log compared.log storage

# The server stops when this script closes its standard input, or after two minutes.
coproc BANNER_SERVER { "$SERVER" "$ART" "banner-key-1" ${BANNER_PROFILE:+"$BANNER_PROFILE"}; }
read -r -t 30 port <&"${BANNER_SERVER[0]}"
if [ -z "${port:-}" ]; then
  echo "FAIL: the banner server did not start"
  exit 1
fi

"$PIPKIN" --headless --script "$SCENARIO.script" --log actual.log --storage "$OUT/storage" \
  --api-url "http://127.0.0.1:$port" --stats-url http://127.0.0.1:9 "$@"
rc=$?
exec {BANNER_SERVER[1]}>&-
wait "$BANNER_SERVER_PID" 2>/dev/null
if [ $rc -ne 0 ]; then
  echo "FAIL: pipkin exited with $rc"
  exit 1
fi

# Only what the banner asks of the device is compared: the language file's trace and the
# sounds, which the shell's scenarios check, could interleave with the banner's loads. The
# statistics server's replies come on the network's time: left out, as in run.sh.
grep -E '^[0-9]+ (http |open-url |file write |trace (load baner|From |SAVED DATA|.*Baner|JSON ERROR|file io error))' \
  actual.log | grep -v -E '^[0-9]+ http (done|error) http://127\.0\.0\.1:9/' |
  sed "s/127\.0\.0\.1:$port/127.0.0.1:PORT/g" >compared.log

exec bash "$(dirname "$0")/check-outcome.sh" "$SCENARIO" "$PNGS"
