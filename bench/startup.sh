#!/usr/bin/env bash
# Instructions per whole yav process, exec to exit, on each command line of
# the parse suite, beside those of an empty program built and linked the same
# way (callgrind). Run after the README's build: bench/startup.sh [build-dir]
set -euo pipefail
build=${1:-build}

# A refused line (exit 2) is measured like any other.
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

floor=$(instructions "$build/empty_program")
total=0
count=0
max=0
while IFS=$'\t' read -r -a words; do
  n=$(instructions "$build/yav" "${words[@]}")
  printf '%8d  yav %s\n' "$n" "${words[*]}"
  total=$((total + n))
  count=$((count + 1))
  if ((n > max)); then max=$n; fi
done < <("$build/parse_bench" --print-suite-vectors)

mean=$((total / count))
echo
printf 'empty program:          %8d instructions\n' "$floor"
printf 'yav, mean of %d lines:  %8d instructions (largest %d)\n' "$count" "$mean" "$max"
awk -v m="$mean" -v f="$floor" 'BEGIN { printf "ratio to empty program: %8.2f\n", m / f }'
