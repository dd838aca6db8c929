#!/usr/bin/env bash
# A fault of the program that reaches std::terminate ends with one clear
# line on stderr and an abort (SIGABRT, shell status 134), not a crash
# without a word.
# Usage: terminate_test.sh path/to/terminate_probe
set -uo pipefail
probe=$1
failures=0

# kind, expected stderr
cases=(
  "exception|yav: internal error: terminated by an uncaught exception: the probe's failure"
  "other|yav: internal error: terminated by an uncaught exception"
  "plain|yav: internal error: terminated"
)
for case in "${cases[@]}"; do
  kind=${case%%|*}
  expected=${case#*|}
  err=$("$probe" "$kind" 2>&1 >/dev/null)
  code=$?
  if [[ $code -ne 134 || $err != "$expected" ]]; then
    echo "FAIL: $kind -> status $code, stderr: $err"
    echo "  expected status 134, stderr: $expected"
    failures=$((failures + 1))
  fi
done
exit $((failures != 0))
