#!/usr/bin/env bash
# Runs a command on a virtual X display (Xvfb, 1280x1024, 24 bits) of its own, and ends the
# display after it. Xvfb takes the first free display number itself and reports it
# (-displayfd), so runs that start at once, from one checkout or several, never share or
# race for a display as with xvfb-run -a, which picks a number before the server claims it.
#   virtual-display.sh COMMAND [ARG...]
# Exits with the command's status; 77 (a skip for the tests) when Xvfb is not installed,
# 1 when it does not start.
set -uo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (run scripts/install-deps.sh)" >&2
  exit 77
fi
log=$(mktemp)
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$log"; }
xvfb=$XVFB_PID
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$log"' EXIT
trap 'exit 143' TERM INT HUP
if ! read -r -t 30 -u "${XVFB[0]}" number || [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "the virtual display did not start:" >&2
  cat "$log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
