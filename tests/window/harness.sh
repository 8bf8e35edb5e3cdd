# What the real-window tests share. A test script starts with
#   source "$(dirname "$0")/harness.sh" "$@"     (arguments: PIPKIN XWIN OUTDIR)
# which runs the script again on a virtual X display of its own (scripts/virtual-display.sh;
# status 77, a skip, without Xvfb), then sets PIPKIN, XWIN, OUT and TITLE. The script sets LOG, the event log that fail() shows, and
# pid, the game's process, before it uses the functions below.

if [ "${1:-}" != --inside ]; then
  mkdir -p "$3"
  exec bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh" \
    bash "$0" --inside "$@"
fi
PIPKIN=$2 XWIN=$3 OUT=$4
TITLE="pip - kin"

fail() {
  echo "FAIL: $*"
  echo "--- event log"; cat "$LOG" 2>/dev/null
  echo "--- stderr"; cat "$OUT/stderr.txt" 2>/dev/null
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Waits up to $2 seconds for a line of the log that matches $1.
wait_for_line() {
  for _ in $(seq $(($2 * 10))); do
    grep -q -- "$1" "$LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Prints the id of the game's window once it exists, waiting up to 20 seconds. xdotool's own
# --sync gives up when a window it looks at goes away meanwhile (SDL makes short-lived ones).
find_window() {
  local wid
  for _ in $(seq 200); do
    wid=$(xdotool search --name "^$TITLE\$" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

# Closes the window as a window manager would and expects the game to end cleanly.
close_window() {
  "$XWIN" close "$TITLE" || fail "cannot ask the window to close"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "pipkin still runs 10 s after its window was closed"
  wait "$pid"
  local rc=$?
  [ "$rc" = 0 ] || fail "pipkin exited with $rc after its window was closed"
}
