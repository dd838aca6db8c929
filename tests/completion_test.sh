#!/usr/bin/env bash
# The generated completions in real shells: what bash and fish offer for a
# few command lines, and that zsh loads its function.
# Usage: completion_test.sh COMPLETIONS_DIR
set -uo pipefail
dir=$1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# bash_offers "WORDS..." "EXPECTED": the last word is the one being completed.
bash_offers() {
  local line=$1 expected=$2 actual
  actual=$(bash --norc --noprofile -c '
    source "$1"
    read -r -a COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _yav 2>/dev/null
    echo "${COMPREPLY[*]}"' _ "$dir/yav.bash" "$line")
  [[ $actual == "$expected" ]] || fail "bash: '$line' offers '$actual', expected '$expected'"
}

sorted() { tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }

# fish_offers "LINE" "EXPECTED": the candidates' names; fish sorts them.
fish_offers() {
  local line=$1 expected actual
  expected=$(sorted <<<"$2")
  actual=$(fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$dir/yav.fish" "$line" | cut -f1 | sorted)
  [[ $actual == "$expected" ]] || fail "fish: '$line' offers '$actual', expected '$expected'"
}

live_commands="start stop list commune pulse-wait list-psyches context-save vevovi-download clear-psyche revive boot-spine signoff amend-signoff fork pick-spec help"

bash_offers "yav li" "list live list-working"
bash_offers "yav live " "$live_commands"
bash_offers "yav poll x --" "--setup --live --psyche --timeout --session-id --pulse-interval --once --help"
bash_offers "yav live signoff a1 -" "-m --message -h --help"
bash_offers "yav deliver t --" "--reply-to --deferred --help"
bash_offers "yav st" "stop"
bash_offers "yav _echo" ""
bash_offers "yav setup " ""
bash_offers "yav new-alarm me 5m --message-file " ""

fish_offers "yav li" "list live list-working"
fish_offers "yav live " "$live_commands"
fish_offers "yav poll x --" "--setup --live --psyche --timeout --session-id --pulse-interval --once --help"
fish_offers "yav live signoff a1 -" "-m -h --message --help"
fish_offers "yav st" "stop"

if ! zsh -f -c '
    fpath=("$1" $fpath)
    autoload -Uz compinit && compinit -u -D
    [[ ${_comps[yav]} == _yav ]] && autoload +X _yav && [[ $(whence -w _yav) == "_yav: function" ]]' _ "$dir"; then
  fail "zsh: the completion function does not load"
fi

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
