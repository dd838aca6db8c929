#!/usr/bin/env bash
# Compiles a source of faults once with every fault case on and checks that
# the compiler refuses it with each case's fault shown whole, with no fault
# beyond them and no other error. One compile reports them all: each case is
# its own declaration, and the compiler reports every failed check.
# Usage: check.sh "COMPILER [FLAGS]" INCLUDE_DIR SOURCE "CASE KIND FIRST SECOND"...
# (FIRST and SECOND are extended regular expressions; @LINE@ stands for a
# line of the case's declaration.)
set -uo pipefail
read -ra compiler <<<"$1"
include=$2 source=$3
shift 3
if output=$("${compiler[@]}" -std=c++20 -fsyntax-only -I"$include" -DALL_FAULTS "$source" 2>&1); then
  echo "FAIL: $source compiles with every fault in it"
  exit 1
fi
failures=0
# Each fault's four texts, on the line of the check it fails (clang's error,
# g++'s note), with the pieces of a long text joined. A text's @LINE@ is any
# line of its case's declaration: g++ names a declaration spread over lines
# by its first line, clang by the line of the argument at fault.
shown=$(grep -E 'no_fault_in<(yav::argparse::)?words<' <<<"$output" |
  sed -E 's/"\}, (yav::argparse::)?more<[0-9]+>\{"//g')
clang=$("${compiler[0]}" --version | grep -c clang)
for entry in "$@"; do
  read -r case kind first second <<<"$entry"
  line=$(grep -n "($case," "$source" | cut -d: -f1)
  last=$(tail -n +"$line" "$source" | grep -n ');$' | head -n 1 | cut -d: -f1)
  lines=$(seq -s '|' "$line" $((line + ${last:-1} - 1)))
  first=${first//@LINE@/($lines)} second=${second//@LINE@/($lines)}
  if ! grep -qE "\{\"$kind\"\}.*\{\"$case\"\}.*\{\"$first\"\}.*\{\"$second\"\}" <<<"$shown"; then
    echo "FAIL: $case: no message shows $kind in $case with '$first' and '$second'"
    failures=$((failures + 1))
  fi
  # The case's declaration is named: by clang for every case, and by g++
  # where a member type does not fit, which is found where its field is
  # declared.
  if ((clang)); then
    named="$(basename "$source"):$line:[0-9]+: note: in instantiation of"
  elif [[ $kind == member_type_does_not_fit ]]; then
    named="$(basename "$source"):$line:.*(expansion of|required from .*declaration_of)"
  else
    continue
  fi
  if ! grep -qE "$named" <<<"$output"; then
    echo "FAIL: $case: no message names its declaration, line $line"
    failures=$((failures + 1))
  fi
done
if [[ $(grep -c . <<<"$shown") -ne $# ]]; then
  echo "FAIL: $# cases, but the compiler shows these faults:"
  echo "$shown"
  failures=$((failures + 1))
fi
# One error a case: nothing may cascade from a fault.
errors=$(grep -E '(^|: )error: ' <<<"$output")
if [[ $(grep -c . <<<"$errors") -ne $# ]]; then
  echo "FAIL: $# cases, but the compiler gives these errors:"
  echo "$errors"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "$# cases, each refused with its fault shown"
((failures == 0))
