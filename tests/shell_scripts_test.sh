#!/usr/bin/env bash
# Each shell's completion script passes that shell's own check: the script
# yav prints (YAV_COMPLETE=<shell> yav) and the file the build wrote, for
# every shell of the build's list (completions/shells.tsv, from the engine's
# table of shells). A failure names the script's source beside its module,
# SHELLS_DIR/<shell>.EXT. A shell whose checker is not installed is said to
# be unchecked, and the others are still checked; with none to check at all
# the test is skipped (77).
# Usage: shell_scripts_test.sh YAV_BINARY COMPLETIONS_DIR SHELLS_DIR NU
set -uo pipefail
yav=$(realpath "$1")
dir=$(realpath "$2")
sources=$(realpath "$3")
nu=$(realpath -m "$4")
failures=0
checked=()
unchecked=()

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The checkers read and write nothing of the user's.
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state
mkdir -p "$HOME"

# check_<shell> FILE: that shell's checks of FILE, saying what they find.
check_bash() { bash -n "$1" && shellcheck -s bash "$1"; }
check_zsh() { zsh -n "$1"; }
check_fish() { fish --no-execute "$1"; }
# elvish has its line editor's module only when interactive: `use edit`,
# on the script's first line so that lines keep their numbers, declares it.
check_elvish() {
  { printf 'use edit; '; cat "$1"; } >"$work/checked.elv" && elvish -norc -compileonly "$work/checked.elv"
}
# shellcheck disable=SC2016 # nushell code
check_nushell() { CHECKED=$1 "$nu" --no-config-file --no-std-lib -c 'nu-check --debug $env.CHECKED' >/dev/null; }
# What each checker runs.
declare -A tools=([bash]="bash shellcheck" [zsh]=zsh [fish]=fish [elvish]=elvish [nushell]=$nu)

list=$dir/shells.tsv
[[ -s $list ]] || { echo "FAIL: the build listed no shell in $list"; exit 1; }
while IFS=$'\t' read -r shell file _; do
  origin=$(find "$sources" -maxdepth 1 -name "$shell.*" ! -name '*.cpp' | head -n 1)
  [[ -n $origin ]] || fail "$shell: no script beside its module in $sources"
  if [[ $(type -t "check_$shell") != function ]]; then
    fail "$shell: no check for its script here: add check_$shell and its tools"
    continue
  fi
  missing=()
  for tool in ${tools[$shell]}; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if ((${#missing[@]} != 0)); then
    echo "$shell: ${missing[*]} not installed, not checked (scripts/install-deps.sh installs it)"
    unchecked+=("$shell")
    continue
  fi
  YAV_COMPLETE=$shell "$yav" >"$work/printed.$shell" || fail "$shell: YAV_COMPLETE=$shell yav exits with $?"
  for script in "$work/printed.$shell" "$dir/$file"; do
    as="as the build wrote it ($dir/$file)"
    [[ $script == "$dir/$file" ]] || as="as yav prints it"
    if [[ ! -s $script ]]; then
      fail "$shell: $origin, $as, is empty"
    elif ! said=$("check_$shell" "$script" 2>&1); then
      fail "$shell: $origin, $as, does not pass its check:"
      printf '%s\n' "$said" | sed 's/^/    /'
    fi
  done
  checked+=("$shell")
done <"$list"

echo "checked: ${checked[*]:-none}${unchecked[*]:+; not checked: ${unchecked[*]}}"
if ((failures != 0)); then
  echo "$failures failed"
  exit 1
fi
((${#checked[@]} != 0)) || exit 77
