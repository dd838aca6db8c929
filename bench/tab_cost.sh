#!/usr/bin/env bash
# What a TAB costs in bash after a long word: the registered completion
# function run on `yav send t f '<N x>' -` (a line yav offers nothing for, as
# its words are all taken), with COMP_* set as readline sets them, the yav
# process included. Prints the median of the rounds for each
# length, in milliseconds, in a UTF-8 locale when there is one.
# Run after the README's build: bench/tab_cost.sh [yav] [rounds] [lengths...]
set -euo pipefail
yav=$(realpath "${1:-build/yav}")
rounds=${2:-15}
lengths=("${@:3}")
((${#lengths[@]})) || lengths=(1000 4000 16000)
utf8=$(locale -a 2>/dev/null | grep -i -m1 -E '^(C|en_US)\.utf-?8$' || true)

# shellcheck disable=SC2016 # bash code run below
env ${utf8:+LC_ALL=$utf8} bash --norc --noprofile -c '
  yav=$1 rounds=$2
  shift 2
  source <(YAV_COMPLETE=bash "$yav") || exit 1
  [[ $(complete -p yav) =~ -F\ ([^ ]+) ]] || exit 1
  function=${BASH_REMATCH[1]}
  for length in "$@"; do
    printf -v word "%*s" "$length" ""
    word="'"'"'${word// /x}'"'"'"
    COMP_WORDS=(yav send t f "$word" -)
    COMP_CWORD=5 COMP_LINE="${COMP_WORDS[*]}" COMP_POINT=${#COMP_LINE}
    times=()
    for ((round = 0; round < rounds; round++)); do
      start=$EPOCHREALTIME
      "$function" yav - "$word"
      end=$EPOCHREALTIME
      times+=($(((${end/./} - ${start/./}))))
    done
    mapfile -t sorted < <(printf "%s\n" "${times[@]}" | sort -n)
    median=${sorted[rounds / 2]}
    printf "%6d characters: %4d.%03d ms a TAB (median of %d)\n" "$length" $((median / 1000)) $((median % 1000)) "$rounds"
  done
' tab_cost "$yav" "$rounds" "${lengths[@]}"
