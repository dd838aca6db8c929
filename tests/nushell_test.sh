#!/usr/bin/env bash
# Completion in a real nushell, in a pseudo-terminal, registered as an
# install registers it (share/nushell/vendor/autoload): TAB on each line,
# then Enter. Listed ids holding shell syntax and controls, from inside a
# quote the user opened too, and file names of both forms reach the program
# as exactly what was listed, nothing runs, and a completer the user had for
# other commands still answers them.
# Usage: nushell_test.sh NU LISTING_PROBE COMPLETIONS_DIR
# Exits 77 (skipped) where nushell is not installed.
set -uo pipefail
nu=$(realpath -m "$1")
probe=$(realpath "$2")
dir=$(realpath "$3")
if [[ ! -x $nu ]]; then
  echo "nushell completion: skipped, nushell is not installed at $nu (scripts/install-deps.sh installs it from npm)"
  exit 77
fi
export YAV_TEST_TIME_FACTOR=${YAV_TEST_TIME_FACTOR:-1}
tools=$(cd "$(dirname "$0")/tools" && pwd)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$work/bin" "$work/files" "$home/.config/nushell" "$home/.local/share/nushell/vendor/autoload"
ln -s "$probe" "$work/bin/yav"
cp "$dir/yav.nu" "$home/.local/share/nushell/vendor/autoload/yav.nu"
# The script yav prints is the generated one but for the program it runs.
printed=$(YAV_COMPLETE=nushell "$probe")
if [[ ${printed//"^$probe "/"^yav "} != "$(cat "$dir/yav.nu")" ]]; then
  fail "YAV_COMPLETE=nushell prints another script than $dir/yav.nu"
fi
# The prompt of the Nth line holds the Nth capital three times (type_pty.py);
# the user's own completer answers every other command.
{
  cat "$tools/numbered_prompt.nu"
  # shellcheck disable=SC2016 # nushell code
  echo '$env.config.completions.external.completer = {|spans| [{value: their-word}] }'
} >"$home/.config/nushell/config.nu"
cd "$work/files" || exit 1

# session IDS_FILE LINE...: one nushell session, each line typed at its prompt.
session() {
  local ids=$1
  shift
  # No hint from an earlier session's history on the line.
  rm -f "$home/.config/nushell/history.txt" "$home/.config/nushell/history.sqlite3"
  printf '%s\n' "$@" | env -i PATH="$work/bin:/usr/bin:/bin" HOME="$home" TERM=xterm LANG=C.UTF-8 \
    PROBE_IDS="$ids" PROBE_RECORDS="$work/records" YAV_TEST_TIME_FACTOR="$YAV_TEST_TIME_FACTOR" \
    python3 "$tools/type_pty.py" -- "$nu" || fail "nushell stopped answering on: $*"
}
# expect_record WHAT ARGS...: the last record is what the probe records for ARGS.
expect_record() {
  local what=$1 got want
  shift
  got=$(tail -n 1 "$work/records" 2>/dev/null)
  want=$(PROBE_RECORDS=/dev/stdout "$probe" "$@")
  [[ $got == "$want" ]] || fail "$what: the record is '$got', not '$want'"
}

# Each id alone in the listing, so a TAB inserts it at once; typed as TYPED.
# id|typed
bidi=$'bidi\u202eid'
cases=(
  "alpha|"
  "~root|"
  'back\slash|'
  "back\\slash|'ba"
  'back\slash|"ba'
  $'tab\tid|'
  'x$(touch PWNED)|x'
  '`touch PWNED`|'
  "$bidi|"
  $'esc\e[31mred|'
  $'new\nline|'
  "quote'\"mix|"
  'semi;touch PWNED|'
  'dollar$HOME|'
  'a..b|'
  'star*|'
  'sp ace|'
)
for case in "${cases[@]}"; do
  id=${case%|*}
  typed=${case##*|}
  printf '%s\0' "$id" >"$work/ids"
  session "$work/ids" "yav send $typed"$'\t'$' f\r'
  expect_record "yav send $typed<TAB> with the id $(printf %q "$id") listed" send "$id" f
done
[[ -e $work/files/PWNED ]] && fail "a listed id ran a command"

# The candidates after `yav live st`, with the other command's completer kept.
: >"$work/ids"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >"%s/other.txt"\n' "$work" >"$work/bin/other"
chmod +x "$work/bin/other"
session "$work/ids" $'yav live sta\t w\r' $'other ch\t\r'
expect_record "yav live sta<TAB>" live start w
[[ $(cat "$work/other.txt" 2>/dev/null) == "their-word" ]] ||
  fail "the user's own completer for another command gave: $(cat "$work/other.txt" 2>/dev/null)"

# File names: a word of its own (one starting with '-' as ./-name, which
# parses) and after '=', which nushell's own completion does not reach.
touch -- -only.txt
session "$work/ids" $'yav new-alarm me 5m --message-file \t\r'
expect_record "--message-file <TAB> beside -only.txt" new-alarm me 5m --message-file ./-only.txt
rm -- -only.txt
touch "my file.txt"
session "$work/ids" $'yav new-alarm me 5m --message-file=my\t\r'
expect_record "--message-file=my<TAB> beside 'my file.txt'" new-alarm me 5m "--message-file=my file.txt"

((failures == 0)) && echo "nushell: every listed id and file name reached the program as listed"
((failures == 0))
