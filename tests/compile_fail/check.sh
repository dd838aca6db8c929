#!/usr/bin/env bash
# Compiles a source of faults once with every fault case on and checks that
# the compiler refuses it with each case's fault shown whole, with no fault
# beyond them and no other error. One compile reports them all: each case is
# its own declaration, and the compiler reports every failed check.
# Usage: check.sh "COMPILER [FLAGS]" INCLUDE_DIR SOURCE "CASE KIND FIRST SECOND"...
# (FIRST and SECOND are extended regular expressions; @LINE@ stands for the
# line that declares the case.)
set -uo pipefail
read -ra compiler <<<"$1"
include=$2 source=$3
shift 3
if output=$("${compiler[@]}" -std=c++20 -fsyntax-only -I"$include" -DALL_FAULTS "$source" 2>&1); then
  echo "FAIL: $source compiles with every fault in it"
  exit 1
fi
failures=0
# clang shows a fault's texts as numbers, cut after ten: there each case is
# checked by the line of its declaration that its error names; g++ shows the
# fault's four texts, which are checked, and names the line of a member type
# that does not fit.
if "${compiler[0]}" --version | grep -q clang; then
  for entry in "$@"; do
    read -r case _ <<<"$entry"
    line=$(grep -n "($case," "$source" | cut -d: -f1)
    if ! grep -qE "$(basename "$source"):$line:[0-9]+: note: in instantiation of" <<<"$output"; then
      echo "FAIL: $case: no error names its declaration, line $line"
      failures=$((failures + 1))
    fi
  done
else
  shown=$(grep 'with Fault F = ' <<<"$output")
  for entry in "$@"; do
    read -r case kind first second <<<"$entry"
    line=$(grep -n "($case," "$source" | cut -d: -f1)
    first=${first//@LINE@/$line} second=${second//@LINE@/$line}
    # The fault's four texts, in order, on the line that names the case.
    if ! grep -qE "\{\"$kind\"\}.*\{\"$case\"\}.*\{\"$first\"\}.*\{\"$second\"\}" <<<"$shown"; then
      echo "FAIL: $case: no message shows $kind in $case with '$first' and '$second'"
      failures=$((failures + 1))
    fi
    # A member type that does not fit is found where its field is declared,
    # and the message names that line.
    if [[ $kind == member_type_does_not_fit ]]; then
      if ! grep -qE "$(basename "$source"):$line:.*(expansion of|required from .*declaration_of)" <<<"$output"; then
        echo "FAIL: $case: no message names its declaration, line $line"
        failures=$((failures + 1))
      fi
    fi
  done
  if [[ $(grep -c . <<<"$shown") -ne $# ]]; then
    echo "FAIL: $# cases, but the compiler shows these faults:"
    echo "$shown"
    failures=$((failures + 1))
  fi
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
