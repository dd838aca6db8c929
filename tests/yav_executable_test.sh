#!/usr/bin/env bash
# The yav executable: what goes to stdout and stderr, and the exit status.
# Usage: yav_executable_test.sh path/to/yav VERSION
set -uo pipefail
# Output into pipes takes its width from COLUMNS: the cases below set it where they mean to.
unset COLUMNS
yav=$1
version=$2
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

# The record, by the fields the line gives (each the first of its kind, so
# a field added to the record changes nothing here).
expect 0 'Send { target: "target", from: Some("from"), *deferred: true*}' "" -- send target from --deferred
expect 0 "yav $version" "" -- --version
expect 0 '*Usage: yav \[COMMAND\]*' "" -- --help
expect 0 '*Usage: yav live start *' "" -- help live start
expect 0 '*Usage: yav live start *' "" -- live start -h
# Help where an option's value should be; no tip where the line it proposes would fail.
expect 0 '*Usage: yav live start *' "" -- live start a1 --period --help
expect 0 '*Usage: yav live signoff *' "" -- live signoff a1 -m -h
expect 2 "" "error: a value is required for '--period <PERIOD>' but none was supplied"$'\n\nUsage: yav live start *' \
  -- live start w --period -5
expect 2 "" "error: a value is required for '--message <MESSAGE>'*tip: to pass '-x' as a value, use '--message=-x'*" \
  -- live signoff a1 -m -x
expect 2 "" '*Usage: yav \[COMMAND\]*' --
expect 2 "" '*Usage: yav live <COMMAND>*' -- live
expect 2 "" "error: unrecognized subcommand 'foobar'*For more information, try 'yav --help'." -- foobar
expect 2 "" "error: invalid value '5s' for '--timeout <TIMEOUT>'*" -- poll x --timeout 5s
expect 2 "" '*Usage: yav \[COMMAND\]*' -- --
expect 0 'NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("a\\xffb"), *}' "" \
  -- new-alarm me 5m --message-file "$(printf 'a\377b')"
expect 2 "" "error: invalid UTF-8 was detected in the value 'a?xff' of '<ID>'*" -- setup "$(printf 'a\377')"

# Completion is asked through YAV_COMPLETE; an empty one asks nothing.
complete_with() { local shell=$1; shift; YAV_COMPLETE=$shell expect "$@"; }
complete_with bash 0 $'subcommand\tlist\t*\nsubcommand\tlive\t*\nsubcommand\tlist-working\t*' "" -- -- yav li
complete_with bash 0 "" "" -- -- yav
complete_with bash 0 "# bash completion for yav*complete -F _yav_complete yav" "" --
complete_with zsh 0 "#compdef yav*" "" --
complete_with fish 0 "# fish completion for yav*" "" --
complete_with elvish 0 "# elvish completion for yav*" "" --
complete_with tcsh 2 "" "error: YAV_COMPLETE names no shell yav completes for: 'tcsh' (bash, zsh, fish, elvish, nushell)" --
complete_with bash 2 "" "error: with YAV_COMPLETE set, yav takes '--' and the words of the line to complete" -- li
# fish's script hands the line up to the cursor on stdin instead, ended by a
# line break; a quoted line break stays in its word.
complete_with fish 0 $'subcommand\tlist\t*\nsubcommand\tlive\t*\nsubcommand\tlist-working\t*' "" -- - <<<"yav li"
complete_with fish 0 $'option\t--deferred\t*' "" -- - <<<$'yav send \'a\nb\' c --d'
complete_with fish 0 "" "" -- - </dev/null
complete_with fish 2 "" "error: cannot read the line to complete: Is a directory" -- - </
# bash's hands the part of the word readline replaces, the line up to the
# cursor and readline's pieces of it, each ended by a NUL; the pieces that
# touch on the line make one word.
complete_with bash 0 $'subcommand\tlist\t*\nsubcommand\tlive\t*\nsubcommand\tlist-working\t*' "" \
  -- - < <(printf '%s\0' li 'yav li' yav li)
complete_with bash 0 $'path\t--message-file=\t' "" \
  -- - < <(printf '%s\0' "" "yav new-alarm me 5m --message-file=" yav new-alarm me 5m --message-file =)
# A replaced part that does not end the word (a script of another
# protocol) fits no candidate.
complete_with bash 0 "" "" -- - < <(printf '%s\0' yav 'yav li' yav li)
complete_with bash 0 "" "" -- - </dev/null
complete_with zsh 2 "" "error: with YAV_COMPLETE set, yav takes '--' and the words of the line to complete" \
  -- - <<<"yav li"
complete_with "" 0 'Send { target: "t", *}' "" -- send t
complete_with 0 0 'Send { target: "t", *}' "" -- send t
complete_with 00 2 "" "error: YAV_COMPLETE names no shell yav completes for: '00' *" --

# In a pipe, COLUMNS sets the width as on a terminal, 20 to 100. Every
# error is laid out alike, the completion mode's too: no line wider than
# that, and none but the first at the margin, so text a user passed (here
# ending in a forged "error:") never starts a row.
widest() { sed 's/\x1b\[[0-9;]*m//g' | awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }'; }
# check_layout COLUMNS WHAT: the text on stdin.
check_layout() {
  local text width margin
  text=$(cat)
  width=$(widest <<<"$text")
  margin=$(tail -n +2 <<<"$text" | grep -c '^[^ ]')
  if ((width > $1 || margin != 0)); then
    echo "FAIL: $2 at COLUMNS=$1: widest line $width, $margin continuation lines at the margin"
    echo "$text"
    failures=$((failures + 1))
  fi
}
for cols in 20 40 99 100; do
  width=$(COLUMNS=$cols "$yav" --help | widest)
  if ((width > cols || (cols == 100 && width < 90))); then
    echo "FAIL: yav --help | cat at COLUMNS=$cols has a widest line of $width"
    failures=$((failures + 1))
  fi
done
forged="$(printf 'x%.0s' {1..30}) error: fake"
COLUMNS=40 YAV_COMPLETE=$forged "$yav" 2>&1 | check_layout 40 "YAV_COMPLETE naming no shell"
COLUMNS=40 YAV_COMPLETE=bash "$yav" "$forged" 2>&1 | check_layout 40 "YAV_COMPLETE without '--'"
COLUMNS=40 "$yav" send t f "$forged" 2>&1 | sed '/^$/,$d' | check_layout 40 "a word too many"

# Colour only where asked for: never into a pipe, always under CLICOLOR_FORCE.
expect 2 "" "error: unrecognized subcommand 'stup'*tip: a similar subcommand exists: 'setup'*" -- stup
CLICOLOR_FORCE=1 expect 2 "" $'\e[1;31merror:\e[0m unrecognized subcommand*' -- stup

# Writes: every failed write ends with status 1 and says why, small or large
# output, stdout or stderr; a reader that leaves early under the default
# SIGPIPE action ends the process quietly.
# check_write SIZE TARGET: SIZE is small (one line) or large (past any buffer).
words_of() { if [[ $1 == small ]]; then echo "a b"; else echo "a b" $(seq 1 20000); fi; }
check_write() {
  local size=$1 target=$2 code err
  local -a args
  read -ra args <<<"$(words_of "$size")"
  case $target in
    full) err=$("$yav" new-alarm "${args[@]}" 2>&1 >/dev/full); code=$? ;;
    closed) err=$("$yav" new-alarm "${args[@]}" 2>&1 >&-); code=$? ;;
    pipe-ignored)
      ( trap '' PIPE; "$yav" new-alarm "${args[@]}" 2>/tmp/yav_test_err.$$; echo $? >/tmp/yav_test_code.$$ ) | head -c 1 >/dev/null
      code=$(cat /tmp/yav_test_code.$$); err=$(cat /tmp/yav_test_err.$$); rm -f /tmp/yav_test_code.$$ /tmp/yav_test_err.$$ ;;
    # An error message (quoting the whole word) into a full stderr.
    stderr-full) err=""; "$yav" "${args[*]}" 2>/dev/full; code=$? ;;
  esac
  local want_err="yav: write error: *"
  [[ $target == stderr-full ]] && want_err=""
  if [[ $code -ne 1 || $err != $want_err ]]; then
    echo "FAIL: write of $size output to $target -> status $code, stderr: ${err:0:200}"
    failures=$((failures + 1))
  fi
}
for size in small large; do
  for target in full closed stderr-full; do check_write "$size" "$target"; done
done
# A pipe closed early: only output larger than what the reader takes fails.
check_write large pipe-ignored
# shellcheck disable=SC2046
code=$( { "$yav" new-alarm $(words_of large) | head -c 1 >/dev/null; echo "${PIPESTATUS[0]}"; } 2>/tmp/yav_test_err.$$ )
if [[ $code -ne 141 || -s /tmp/yav_test_err.$$ ]]; then
  echo "FAIL: default SIGPIPE -> status $code, stderr: $(head -c 200 /tmp/yav_test_err.$$)"
  failures=$((failures + 1))
fi
rm -f /tmp/yav_test_err.$$

# On a real terminal (a pty from script): help fits its width, and colour
# follows the environment. on_terminal COLUMNS ENV... -- ARGS...
on_terminal() {
  local cols=$1
  shift
  local -a env_vars=()
  while [[ $1 != -- ]]; do env_vars+=("$1"); shift; done
  shift
  env "${env_vars[@]}" script -qec "stty cols $cols; $(printf '%q ' "$yav" "$@")" /dev/null 2>&1 | tr -d '\r'
}
for cols in 40 50 80; do
  width=$(on_terminal "$cols" TERM=xterm -- poll --help | widest)
  if ((width > cols)); then
    echo "FAIL: poll --help at $cols columns has a line of $width"
    failures=$((failures + 1))
  fi
done
# terminal check: ENV, whether colour is expected
check_colour() {
  local expected=$1
  shift
  local out
  out=$(on_terminal 80 "$@" -- stup)
  if [[ ($expected == yes && $out != *$'\e['*) || ($expected == no && $out == *$'\e['*) ]]; then
    echo "FAIL: colour with $* should be $expected"
    failures=$((failures + 1))
  fi
}
check_colour yes TERM=xterm
check_colour no TERM=xterm NO_COLOR=1
check_colour no TERM=xterm CLICOLOR=0
check_colour no TERM=dumb
check_colour yes TERM=dumb CLICOLOR_FORCE=1
check_colour no TERM=xterm NO_COLOR=1 CLICOLOR_FORCE=1

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
