#!/usr/bin/env bash
# The cost of a whole yav process, exec to exit, beside an empty program built
# and linked the same way: instructions (callgrind) on each command line of
# the parse suite, then task-clock and page faults (perf stat), peak resident
# memory (GNU time) and binary size for one typical line, each with its ratio;
# and the instructions of a shell's completion request (a TAB press).
# The timed rounds are pinned to one processor with taskset (util-linux).
# Run after the README's build: bench/startup.sh [build-dir] [runs]
# Exits 1 when the binary is over 1,100,000 bytes or the mean line over
# 1.15 times the empty program's instructions (the guards, at the end).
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

# A TAB press is one process too: yav answering a shell's completion request
# for a few lines typed as people type them.
completions=(
  "yav li" "yav live st" "yav send target " "yav list --o" "yav live signoff a1 -"
  "yav new-alarm me 5m --message-file=no"
)
completion_total=0
completion_max=0
for line in "${completions[@]}"; do
  read -r -a words <<<"$line"
  [[ $line == *' ' ]] && words+=("")
  n=$(YAV_COMPLETE=bash instructions "$yav" -- "${words[@]}")
  printf '%8d  YAV_COMPLETE=bash yav -- %s<TAB>\n' "$n" "$line"
  completion_total=$((completion_total + n))
  if ((n > completion_max)); then completion_max=$n; fi
done
completion_mean=$((completion_total / ${#completions[@]}))

# perf stat's CSV: value,unit,event,...
perf_figure() {
  local event=$1
  shift
  perf stat -x, -r "$runs" -e "$event" "$@" 2>&1 >/dev/null | awk -F, -v e="$event" '$3 == e { print $1 }'
}
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

# A process lasts under a millisecond, and on a shared machine a single long
# series of each drifts by a fifth. So the two run in turn, in rounds of
# $runs/rounds runs on one processor, and the medians are quoted: each
# program's median round, and the median of the rounds' ratios.
rounds=11
paired_task_clock() {
  local per_round=$(((runs + rounds - 1) / rounds)) cpu
  cpu=$(($(nproc) - 1))
  for ((round = 0; round < rounds; round++)); do
    printf '%s %s\n' \
      "$(taskset -c "$cpu" perf stat -x, -r "$per_round" -e task-clock "$@" 2>&1 >/dev/null | awk -F, '$3 == "task-clock" { print $1 }')" \
      "$(taskset -c "$cpu" perf stat -x, -r "$per_round" -e task-clock "$empty" 2>&1 >/dev/null | awk -F, '$3 == "task-clock" { print $1 }')"
  done | awk '{ y[NR] = $1; e[NR] = $2; r[NR] = $1 / $2 }
              function median(a, n,   i, j, t) {
                for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
                return a[(n + 1) / 2]
              }
              END { printf "%.3f %.3f %.2f\n", median(y, NR), median(e, NR), median(r, NR) }'
}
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
row "instructions, a TAB (mean of ${#completions[@]})" "$completion_mean" "$floor" ""
row "instructions, a TAB (largest)" "$completion_max" "$floor" ""
read -r clock_yav clock_empty clock_ratio < <(paired_task_clock "$yav" "${typical[@]}")
printf '%-32s %12s %12s %8s  %s\n' "task-clock ($rounds paired rounds)" "$clock_yav" "$clock_empty" "$clock_ratio" "ms, medians"
row "page faults" "$(perf_figure page-faults "$yav" "${typical[@]}")" "$(perf_figure page-faults "$empty")" ""
row "peak resident memory" "$(peak_kb "$yav" "${typical[@]}")" "$(peak_kb "$empty")" KB
row "binary size" "$(stat -c %s "$yav")" "$(stat -c %s "$empty")" bytes
row "binary size, stripped" "$(stripped_bytes "$yav")" "$(stripped_bytes "$empty")" bytes

# The guards: the binary's size, and a typical process's instructions beside
# the empty program's. A run past either says which, and fails.
size_limit=1100000
ratio_limit=1.15
status=0
if (($(stat -c %s "$yav") > size_limit)); then
  echo "guard: $yav is $(stat -c %s "$yav") bytes, over $size_limit"
  status=1
fi
if awk -v m="$mean" -v e="$floor" -v l="$ratio_limit" 'BEGIN { exit !(m / e > l) }'; then
  echo "guard: the mean line runs $mean instructions, over $ratio_limit times the empty program's $floor"
  status=1
fi
exit "$status"
