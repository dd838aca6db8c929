#!/usr/bin/env bash
# Fuzzes parse_cli for the given number of seconds (default 60), on as many
# workers as given (default 1), starting from the checked-in corpus; fails on
# any finding. Afterwards the inputs that reach new coverage are merged into
# fuzz/corpus, so a long run's progress can be committed and the next run
# (CI's included) starts where it ended.
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus/"

if ((workers > 1)); then
  build-fuzz/parse_fuzz -dict=fuzz/yav.dict -max_total_time="$seconds" -print_final_stats=1 \
    -jobs="$workers" -workers="$workers" "$corpus"
else
  build-fuzz/parse_fuzz -dict=fuzz/yav.dict -max_total_time="$seconds" -print_final_stats=1 "$corpus"
fi

# Keeps only what adds coverage to the checked-in corpus.
before=$(find fuzz/corpus -type f | wc -l)
build-fuzz/parse_fuzz -merge=1 fuzz/corpus "$corpus" 2>/dev/null
after=$(find fuzz/corpus -type f | wc -l)
echo "fuzz/corpus: $before inputs, $((after - before)) added for new coverage"
