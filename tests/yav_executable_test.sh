#!/usr/bin/env bash
# The yav executable: what goes to stdout and stderr, and the exit status.
# Usage: yav_executable_test.sh path/to/yav
set -uo pipefail
yav=$1
failures=0

# expect STATUS STDOUT STDERR -- ARGS...: STDOUT and STDERR are patterns ("" for empty).
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 4
  local out err code
  out=$("$yav" "$@" 2>/tmp/yav_test_err.$$)
  code=$?
  err=$(cat /tmp/yav_test_err.$$)
  rm -f /tmp/yav_test_err.$$
  if [[ $code -ne $status ]] ||
     { [[ -z $out_pattern ]] && [[ -n $out ]]; } || { [[ -n $out_pattern ]] && [[ $out != $out_pattern ]]; } ||
     { [[ -z $err_pattern ]] && [[ -n $err ]]; } || { [[ -n $err_pattern ]] && [[ $err != $err_pattern ]]; }; then
    echo "FAIL: yav $* -> status $code"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  fi
}

expect 0 'Send { target: "target", from: Some("from"), reply_to: None, deferred: true }' "" -- send target from --deferred
expect 0 'yav 1.10.5' "" -- --version
expect 0 'Carrier yav messaging for Claude Code*Usage: yav \[COMMAND\]*' "" -- --help
expect 0 'Start a live agent*Usage: yav live start*' "" -- help live start
expect 0 'Start a live agent*' "" -- live start -h
expect 2 "" 'Carrier yav messaging for Claude Code*Usage: yav \[COMMAND\]*' --
expect 2 "" 'Live agent subcommands*Usage: yav live <COMMAND>*' -- live
expect 2 "" "error: unrecognized subcommand 'foobar'*For more information, try '--help'." -- foobar
expect 2 "" "error: invalid value '5s' for '--timeout <TIMEOUT>'*" -- poll x --timeout 5s
expect 2 "" "Carrier yav messaging for Claude Code*" -- --
expect 0 'NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("a\\xffb"), message: [] }' "" \
  -- new-alarm me 5m --message-file "$(printf 'a\377b')"
expect 2 "" "error: invalid UTF-8 was detected in the value of '<ID>'*" -- setup "$(printf 'a\377')"

# Colour only where asked for: never into a pipe, always under CLICOLOR_FORCE.
expect 2 "" "error: unrecognized subcommand 'stup'*tip: a similar subcommand exists: 'setup'*" -- stup
CLICOLOR_FORCE=1 expect 2 "" $'\e[1;31merror:\e[0m unrecognized subcommand*' -- stup

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
