#!/usr/bin/env bash
# Fuzzes parse_cli for the given number of seconds (default 60), on as many
# workers as given (default 1), starting from the checked-in corpus and with a
# dictionary of the grammar's words; fails on any finding. Afterwards
# fuzz/corpus is merged anew (-merge=1 into an empty folder) from itself and
# the run's inputs: the fewest that reach all their coverage, so a long run's
# progress can be committed, the next run (CI's included) starts where it
# ended, and no input stays that adds nothing.
# The fuzzer runs in a temporary directory, so the fuzz-N.log files its
# workers write stay out of the tree; when a run fails, the tail of each is
# printed. Inputs that crash, leak, time out or run out of memory are kept in
# build-fuzz/artifacts/.
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
workers=${2:-1}

fuzzer=$root/build-fuzz/parse_fuzz
artifacts=$root/build-fuzz/artifacts
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=$work/corpus
mkdir "$corpus"
cp fuzz/corpus/* "$corpus/"

# The dictionary comes from the grammar: every name and limit it has.
"$root/build-fuzz/parse_fuzz_dictionary" >"$work/yav.dict"
options=(-dict="$work/yav.dict" -max_total_time="$seconds" -print_final_stats=1
  -artifact_prefix="$artifacts/")
if ((workers > 1)); then
  options+=(-jobs="$workers" -workers="$workers")
fi
status=0
(cd "$work" && "$fuzzer" "${options[@]}" "$corpus") || status=$?
if ((status != 0)); then
  # The workers' reports are only in their logs, which the trap removes.
  for log in "$work"/fuzz-*.log; do
    [[ -f $log ]] || continue
    printf '\n== last lines of %s\n' "${log##*/}"
    tail -n 60 "$log"
  done
  echo "fuzz: failed with status $status; saved inputs are in build-fuzz/artifacts/"
  exit "$status"
fi

# The corpus becomes the fewest inputs that reach all the coverage of the
# checked-in one and of this run's: merged into an empty folder, so no input
# stays that adds nothing.
before=$(find fuzz/corpus -type f | wc -l)
merged=$work/merged
mkdir "$merged"
(cd "$work" && "$fuzzer" -merge=1 -artifact_prefix="$artifacts/" "$merged" "$root/fuzz/corpus" "$corpus" 2>/dev/null)
find fuzz/corpus -type f -delete
cp "$merged"/* fuzz/corpus/
after=$(find fuzz/corpus -type f | wc -l)
echo "fuzz/corpus: $after inputs (was $before), the fewest that reach its coverage and this run's"
