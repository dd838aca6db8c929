#!/usr/bin/env bash
# Compiles a source of faults once with every fault case on and checks that
# the compiler refuses it with each case's fault shown whole, and with no
# fault beyond them. One compile reports them all: each case is its own
# declaration, and the compiler reports every failed check.
# Usage: check.sh COMPILER INCLUDE_DIR SOURCE "CASE KIND FIRST SECOND"...
set -uo pipefail
compiler=$1 include=$2 source=$3
shift 3
if output=$("$compiler" -std=c++20 -fsyntax-only -I"$include" -DALL_FAULTS "$source" 2>&1); then
  echo "FAIL: $source compiles with every fault in it"
  exit 1
fi
shown=$(grep 'with Fault F = ' <<<"$output")
failures=0
for entry in "$@"; do
  read -r case kind first second <<<"$entry"
  # The fault's four texts, in order, on the line that names the case.
  if ! grep -qE "\{\"$kind\"\}.*\{\"$case\"\}.*\{\"$first\"\}.*\{\"$second\"\}" <<<"$shown"; then
    echo "FAIL: $case: no message shows $kind in $case with '$first' and '$second'"
    failures=$((failures + 1))
  fi
done
if [[ $(grep -c . <<<"$shown") -ne $# ]]; then
  echo "FAIL: $# cases, but the compiler shows these faults:"
  echo "$shown"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "$# cases, each refused with its fault shown"
((failures == 0))
