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
# Words are split as bash splits them ("--name=value" is "--name = value").
# "<files>" stands for the file names bash falls back to.
bash_offers() {
  local line=$1 expected=$2 actual
  actual=$(bash --norc --noprofile -c '
    source "$1"
    compopt() { [[ $* == *default* ]] && files=" <files>"; }
    read -r -a COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _yav
    echo "${COMPREPLY[*]}${files:-}"' _ "$dir/yav.bash" "$line")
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
bash_offers "yav whoami " ""
bash_offers "yav live start " ""
bash_offers "yav live start a --period " ""
bash_offers "yav setup a listen " ""
bash_offers "yav new-alarm me 5m --message-file " " <files>"
bash_offers "yav new-alarm me 5m --message-file = " " <files>"
bash_offers "yav new-alarm me 5m --message-file = no" " <files>"
bash_offers "yav -- " ""
bash_offers "yav live start x -- " ""
bash_offers "yav live start x -- --" ""
bash_offers "yav list --online --" "--help"
bash_offers "yav live signoff a -m x -" "--message -h --help"
bash_offers "yav help " "setup poll send ring list whoami stop cleanup-session gsd-setup reboot session-resume plugin-session-start live new-alarm list-working doctor"
bash_offers "yav live help st" "start stop"
bash_offers "yav help live st" "start stop"
bash_offers "yav help setup " ""

fish_offers "yav li" "list live list-working"
fish_offers "yav live " "$live_commands"
fish_offers "yav poll x --" "--setup --live --psyche --timeout --session-id --pulse-interval --once --help"
fish_offers "yav live signoff a1 -" "-m -h --message --help"
fish_offers "yav st" "stop"
fish_offers "yav whoami " ""
fish_offers "yav live start " ""
fish_offers "yav live start a --period " ""
fish_offers "yav -- " ""
fish_offers "yav live start x -- --" ""
fish_offers "yav list --online --" "--help"
fish_offers "yav live help st" "start stop"
fish_offers "yav help live st" "start stop"
fish_offers "yav help setup " ""

# zsh_offers "WORDS..." "EXPECTED": what the function hands to _describe (all
# candidates; zsh then matches the typed prefix), or "<files>".
zsh_offers() {
  local line=$1 expected=$2 actual
  actual=$(zsh -f -c '
    _describe() { local list=${@[-1]}; print -rl -- "${(@P)list}" | cut -d: -f1 | tr "\n" " "; }
    _files() { print -n "<files>"; }
    compset() { :; }
    eval "$(sed "\$d" "$1")"
    words=(${=2})
    [[ $2 == *" " ]] && words+=("")
    CURRENT=${#words}
    _yav' _ "$dir/_yav" "$line" | sed 's/ $//')
  [[ $actual == "$expected" ]] || fail "zsh: '$line' offers '$actual', expected '$expected'"
}

grep -q "'--online:Show only online perches'" "$dir/_yav" || fail "zsh: options are not described"
zsh_offers "yav list --online --" "-h --help"
zsh_offers "yav poll x --" "--setup --live --psyche --timeout --session-id --pulse-interval --once -h --help"
zsh_offers "yav new-alarm me 5m --message-file " "<files>"
zsh_offers "yav new-alarm me 5m --message-file=x" "<files>"
zsh_offers "yav live start a --period " ""
zsh_offers "yav whoami " ""
zsh_offers "yav -- " ""
zsh_offers "yav live " "$live_commands"
zsh_offers "yav help " "setup poll send ring list whoami stop cleanup-session gsd-setup reboot session-resume plugin-session-start live new-alarm list-working doctor"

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
