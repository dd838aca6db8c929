#!/usr/bin/env bash
# jot, the example program in examples/jot, as its users and its developer
# meet it: its help, an error with its tip, the records its lines give, its
# manual page, completion in an interactive bash, and a fault of its
# grammar stopping its build with one error that names the field.
# Usage: example_test.sh JOT DOCUMENTS_DIR "COMPILER [FLAGS]" INCLUDE_DIR
set -uo pipefail
jot=$1 documents=$2 include=$4
read -ra compiler <<<"$3"
source_dir=$(dirname "$(realpath "$0")")/../examples/jot
tools=$(dirname "$(realpath "$0")")/tools
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
skipped=()
# have TOOL: true when TOOL is installed; a check left out for want of it is
# named at the end.
have() {
  command -v "$1" >/dev/null && return
  skipped+=("$1")
  return 1
}

## Help on stdout, exit 0.
help=$("$jot" --help) || fail "jot --help exits $?"
[[ $help == "Keep short notes

Usage: jot [COMMAND]

Commands:
  add   Add a note
  list  List the notes
  tag   Tag notes
  help  Print this message or the help of the given subcommand(s)

Options:
  -h, --help     Print help
  -V, --version  Print version" ]] || fail "jot --help shows:"$'\n'"$help"
version=$("$jot" --version)
status=$?
[[ $version == "jot 1.0.0" && $status == 0 ]] || fail "jot --version exits $status and shows $version"

## An error on stderr with its tip, exit 2, nothing on stdout.
out=$("$jot" add --pirority 3 milk 2>"$work/err")
status=$?
((status == 2)) || fail "a misspelt option exits $status"
[[ -z $out ]] || fail "a misspelt option printed on stdout: $out"
[[ $(<"$work/err") == "error: unexpected argument '--pirority' found

  tip: a similar argument exists: '--priority'

Usage: jot add [OPTIONS] [WORDS]...

For more information, try 'jot add --help'." ]] || fail "a misspelt option shows:"$'\n'"$(<"$work/err")"

## The record each line gives, the nested group's included.
while IFS='|' read -r line record; do
  read -ra words <<<"$line"
  got=$("$jot" "${words[@]}" 2>&1)
  status=$?
  [[ $got == "$record" && $status == 0 ]] || fail "jot $line exits $status and gives '$got', expected '$record'"
done <<'CASES'
add buy milk|Add { priority: 2, pin: false, words: ["buy", "milk"] }
add -p 3 --pin buy milk|Add { priority: 3, pin: true, words: ["buy", "milk"] }
add --priority=0|Add { priority: 0, pin: false, words: [] }
list|List { limit: None, tag: None }
list --limit 5 --tag home|List { limit: Some(5), tag: Some("home") }
tag add 4 home|Tag { command: Add { note: 4, name: "home" } }
tag remove 4 home|Tag { command: Remove { note: 4, name: "home" } }
CASES
# A line with nothing to do shows the help on stderr, exit 2.
"$jot" -- >/dev/null 2>"$work/err"
status=$?
if ((status != 2)) || [[ $(head -n 1 "$work/err") != "Keep short notes" ]]; then
  fail "jot -- exits $status and shows: $(head -n 3 "$work/err")"
fi

## The manual pages: one for jot and one a command, clean for groff and
## mandoc, each with its synopsis; the scripts and the reference beside them.
for name in jot jot-add jot-list jot-tag jot-tag-add jot-tag-remove; do
  page=$documents/man/$name.1
  [[ -f $page ]] || { fail "no page $name.1"; continue; }
  if have groff; then
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff warns on $name.1: $warnings"
  fi
  if have mandoc; then
    lint=$(mandoc -Tlint -W style "$page" 2>&1)
    [[ -z $lint ]] || fail "mandoc warns on $name.1: $lint"
  fi
done
if have man; then
  shown=$(MANWIDTH=80 man -l "$documents/man/jot-tag-add.1" 2>/dev/null)
  grep -q 'jot-tag-add - Tag a note' <<<"$shown" || fail "man jot-tag-add shows no NAME line:"$'\n'"$shown"
  grep -q 'jot tag add <NOTE> <NAME>' <<<"$shown" || fail "man jot-tag-add shows no synopsis:"$'\n'"$shown"
  grep -q 'JOT_COMPLETE' <<<"$(MANWIDTH=80 man -l "$documents/man/jot.1" 2>/dev/null)" ||
    fail "man jot does not say how to register its completion"
fi
[[ -f $documents/completions/jot.bash ]] || fail "no bash script for jot among: $(ls "$documents/completions")"
grep -q '^## jot tag add$' "$documents/reference.md" || fail "the reference has no heading for jot tag add"

## TAB in an interactive bash, in a pseudo-terminal: each completed line is
## then run, and gives its record.
if have python3; then
  mkdir -p "$work/bin"
  ln -s "$(realpath "$jot")" "$work/bin/jot"
  cat >"$work/bashrc" <<'RC'
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
PROMPT_COMMAND='((line++))'
PS1='<${letters:line-1:1}${letters:line-1:1}${letters:line-1:1}>'
source <(JOT_COMPLETE=bash jot)
RC
  printf 'jot li\t\r\0jot ta\tre\t4 home\r\0jot add --pi\tbuy\r\0' |
    PATH=$work/bin:$PATH python3 "$tools/type_pty.py" --screen "$work/screen" -- \
      bash --noprofile --rcfile "$work/bashrc" -i || fail "bash stopped answering"
  screen=$(tr -d '\r' <"$work/screen" 2>/dev/null)
  for record in 'List { limit: None, tag: None }' 'Tag { command: Remove { note: 4, name: "home" } }' \
    'Add { priority: 2, pin: true, words: ["buy"] }'; do
    grep -qF -- "$record" <<<"$screen" || fail "bash: TAB and Enter did not give $record; the terminal showed:"$'\n'"$screen"
  done
fi

## A grammar fault stops the build with one error, naming the field.
# plant CASE KIND FIELD SED: jot.hpp with SED applied must fail to compile
# with one error, naming KIND and FIELD.
plant() {
  local case=$1 kind=$2 field=$3 edit=$4 output errors shown
  mkdir -p "$work/$case"
  cp "$source_dir/jot.cpp" "$work/$case/"
  sed "$edit" "$source_dir/jot.hpp" >"$work/$case/jot.hpp"
  cmp -s "$source_dir/jot.hpp" "$work/$case/jot.hpp" && { fail "$case: the fault was not planted"; return; }
  if output=$("${compiler[@]}" -std=c++20 -fsyntax-only -I"$include" "$work/$case/jot.cpp" 2>&1); then
    fail "$case: jot builds with the fault"
    return
  fi
  errors=$(grep -cE '(^|: )error: ' <<<"$output")
  ((errors == 1)) || fail "$case: $errors errors, expected one:"$'\n'"$(grep -E '(^|: )error: ' <<<"$output")"
  # The fault's words: on clang's error line, on the note under g++'s.
  shown=$(grep -F 'no_fault_in<' <<<"$output")
  grep -qF "\"$kind\"" <<<"$shown" || fail "$case: the error does not name $kind:"$'\n'"$shown"
  grep -qF "\"$field" <<<"$shown" || fail "$case: the error does not name $field:"$'\n'"$shown"
}
plant refused_default default_does_not_parse priority 's/with_default("2")/with_default("two")/'
plant clashing_name duplicate_long_name --limit 's/d.option(of<&List::tag>)/d.option(of<\&List::tag>).with_long("limit")/'
plant undeclared_member member_not_declared archived 's/    bool pin = false;/    bool pin = false;\n    bool archived = false;/'

((failures == 0)) || exit 1
echo "jot: help, errors, records, pages, bash completion and grammar faults as expected"
if ((${#skipped[@]})); then
  echo "SKIPPED, for want of them: ${skipped[*]}"
fi
