# Sourced by the command-line checks: runs a command and compares its exit status and the
# first line of its stderr; a failure sets status=1. Each run is cut off after 60 s, so a
# hang fails instead of stalling the suite.
#   expect CODE FIRST-LINE-OF-STDERR -- COMMAND...
expect() {
  local code=$1 line=$2
  shift 3
  timeout 60 "$@" >stdout.txt 2>stderr.txt </dev/null
  local rc=$?
  local first
  first=$(head -n 1 stderr.txt)
  if [ "$rc" != "$code" ] || [ "$first" != "$line" ]; then
    echo "FAIL: $*"
    echo "  expected exit $code and: $line"
    echo "  got exit $rc and: $first"
    status=1
  fi
}
