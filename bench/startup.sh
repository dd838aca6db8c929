#!/usr/bin/env bash
# The cost of a whole yav process, exec to exit, beside an empty program built
# and linked the same way: instructions (callgrind) on each command line of
# the parse suite, then task-clock and page faults (perf stat), peak resident
# memory (GNU time) and binary size for one typical line, each with its ratio.
# Run after the README's build: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-200}
yav=$build/yav
empty=$build/empty_program
typical=(send target from --deferred)

# A refused line (exit 2) is measured like any other.
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

floor=$(instructions "$empty")
total=0
count=0
max=0
while IFS=$'\t' read -r -a words; do
  n=$(instructions "$yav" "${words[@]}")
  printf '%8d  yav %s\n' "$n" "${words[*]}"
  total=$((total + n))
  count=$((count + 1))
  if ((n > max)); then max=$n; fi
done < <("$build/parse_bench" --print-suite-vectors)
mean=$((total / count))

# perf stat's CSV: value,unit,event,...
perf_figure() {
  local event=$1
  shift
  perf stat -x, -r "$runs" -e "$event" "$@" 2>&1 >/dev/null | awk -F, -v e="$event" '$3 == e { print $1 }'
}
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
stripped_bytes() {
  local copy
  copy=$(mktemp)
  strip -o "$copy" "$1"
  stat -c %s "$copy"
  rm -f "$copy"
}

row() {  # name, yav's figure, the empty program's figure, unit
  awk -v n="$1" -v y="$2" -v e="$3" -v u="$4" 'BEGIN { printf "%-32s %12s %12s %8.2f  %s\n", n, y, e, y / e, u }'
}

echo
echo "whole process, yav ${typical[*]} beside the empty program ($runs runs where timed):"
printf '%-32s %12s %12s %8s\n' figure yav empty ratio
row "instructions (mean of $count lines)" "$mean" "$floor" ""
row "instructions (largest line)" "$max" "$floor" ""
row "task-clock" "$(perf_figure task-clock "$yav" "${typical[@]}")" "$(perf_figure task-clock "$empty")" ms
row "page faults" "$(perf_figure page-faults "$yav" "${typical[@]}")" "$(perf_figure page-faults "$empty")" ""
row "peak resident memory" "$(peak_kb "$yav" "${typical[@]}")" "$(peak_kb "$empty")" KB
row "binary size" "$(stat -c %s "$yav")" "$(stat -c %s "$empty")" bytes
row "binary size, stripped" "$(stripped_bytes "$yav")" "$(stripped_bytes "$empty")" bytes
