#!/usr/bin/env bash
# What pipkin says and how it exits when it cannot run as asked.
#   command-line.sh PIPKIN OUTDIR
set -uo pipefail
PIPKIN=$1 OUT=$2
mkdir -p "$OUT"
cd "$OUT" || exit 1
status=0

source "$(dirname "${BASH_SOURCE[0]}")/expect.sh"

printf 'wait 10\n\ntap 1 2 3\n' >bad.script
printf 'wait 10\ntap @missing\n' >missing.script
printf 'tap 1 1\n' >ok.script

# A wrong option: its error and a pointer to --help, not the whole help that would scroll
# the error away.
#   option_error ERROR -- OPTIONS...
option_error() {
  local error=$1
  shift 2
  expect 2 "$error" -- "$PIPKIN" "$@"
  if [ "$(sed -n '2,$p' stderr.txt)" != "Try 'pipkin --help' for more information." ]; then
    echo "FAIL: $*: not the error and the hint to use --help:"
    cat stderr.txt
    status=1
  fi
}
option_error "pipkin: unknown option '--fullscreen'" -- --fullscreen
option_error "pipkin: --device is ipad or iphone, not 'nokia'" -- --device nokia
option_error "pipkin: --script needs --headless" -- --script ok.script
option_error "pipkin: --seed wants a value" -- --seed
expect 0 "" -- "$PIPKIN" --help
grep -q '^usage: pipkin ' stdout.txt || { echo "FAIL: --help shows no usage"; status=1; }
expect 1 "bad.script:3: tap wants X Y or @NAME" -- "$PIPKIN" --headless --script bad.script
expect 1 "missing.script:2: no visible object named 'missing'" -- \
  "$PIPKIN" --headless --script missing.script
expect 1 "pipkin: cannot read the script: cannot open nowhere.script: No such file or directory" -- \
  "$PIPKIN" --headless --script nowhere.script
expect 1 "pipkin: cannot write the log no-such-dir/x.log" -- \
  "$PIPKIN" --headless --script ok.script --log no-such-dir/x.log
expect 1 "pipkin: no display available; run with --headless or under xvfb-run" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$PIPKIN"

# The storage directory: a missing one is made with its parents, one that cannot be made
# or written is refused before the game starts.
rm -rf storage
printf 'x' >plain-file
expect 0 "" -- "$PIPKIN" --headless --script ok.script --storage storage/deep/er
[ -d storage/deep/er ] || { echo "FAIL: --storage made no directory"; status=1; }
expect 2 "pipkin: cannot use the storage directory plain-file/sub: Not a directory" -- \
  "$PIPKIN" --headless --script ok.script --storage plain-file/sub
expect 2 "pipkin: cannot use the storage directory /proc/self: cannot write in it" -- \
  "$PIPKIN" --headless --script ok.script --storage /proc/self
option_error "pipkin: --lang wants a language code such as en, ru or ru_RU, not '12'" -- --lang 12

# Without --storage the directory comes from the environment. One that cannot be used is
# no reason to refuse to play: the game says so in one line and plays on without a cache. A
# relative XDG_DATA_HOME is ignored, and without HOME no folder is made where it started.
ENVS=$PWD/envs
rm -rf envs
mkdir -p envs/cwd
printf 'x' >envs/a-file
none="playing on without a cache"
while IFS='|' read -r vars line made; do
  rm -rf envs/home envs/xdg
  cd envs/cwd || exit 1
  # shellcheck disable=SC2086  # the row's variables, one word each
  expect 0 "$line" -- env -u XDG_DATA_HOME -u HOME $vars "$PIPKIN" --headless --script ../../ok.script \
    --api-url http://127.0.0.1:9 --stats-url http://127.0.0.1:9
  lines=$(wc -l <stderr.txt)
  cd ../.. || exit 1
  [ -z "$line" ] || [ "$lines" = 1 ] || { echo "FAIL: $vars: $lines lines on the console"; status=1; }
  [ -z "$made" ] || [ -d "envs/$made" ] || { echo "FAIL: $vars: no envs/$made"; status=1; }
  if ls -A envs/cwd | grep -v -x -e stdout.txt -e stderr.txt; then
    echo "FAIL: $vars: something was made in the working directory"
    status=1
  fi
done <<ROWS
HOME=$ENVS/home||home/.local/share/pip-kin
XDG_DATA_HOME=$ENVS/xdg HOME=$ENVS/home||xdg/pip-kin
XDG_DATA_HOME=data HOME=$ENVS/home||home/.local/share/pip-kin
XDG_DATA_HOME=/proc/pipkin-data HOME=$ENVS/home|pipkin: cannot use the storage directory /proc/pipkin-data/pip-kin: No such file or directory; $none|
HOME=$ENVS/a-file|pipkin: cannot use the storage directory $ENVS/a-file/.local/share/pip-kin: Not a directory; $none|
XDG_DATA_HOME=data|pipkin: no storage directory: neither XDG_DATA_HOME nor HOME is an absolute path; $none|
HOME=home|pipkin: no storage directory: neither XDG_DATA_HOME nor HOME is an absolute path; $none|
|pipkin: no storage directory: neither XDG_DATA_HOME nor HOME is an absolute path; $none|
ROWS

# A language tag or locale name, from the option or the environment, in any case, gives
# the Russian captions; anything else the English ones.
printf 'settle\n' >settle.script
for how in "--lang ru_RU" "--lang RU" "--lang ru-RU.UTF-8" "LANG=ru_RU.UTF-8" "LANG=RU-ru" \
  "--lang de_DE" "LANG=C.UTF-8"; do
  case $how in
    --lang*) opt=(--lang "${how#--lang }") env=() ;;
    *) opt=() env=("$how") ;;
  esac
  rm -f lang.log
  env -u LC_ALL -u LC_MESSAGES -u LANG "${env[@]}" "$PIPKIN" --headless --script settle.script \
    --stats-url http://127.0.0.1:9 --log lang.log "${opt[@]}"
  case $how in *[rR][uU]*) want="Учим цифры" ;; *) want="Learn Numbers" ;; esac
  grep -q " trace $want" lang.log || { echo "FAIL: $how does not give the captions '$want'"; status=1; }
done

# Headless without a script: start-up, settle, five seconds, then a clean end.
"$PIPKIN" --headless --log default.log
rc=$?
[ $rc = 0 ] || { echo "FAIL: a headless run without a script exited with $rc"; status=1; }
[ -f default.log ] || { echo "FAIL: a headless run without a script wrote no log"; status=1; }

[ $status = 0 ] && echo "command line checks passed"
exit $status
