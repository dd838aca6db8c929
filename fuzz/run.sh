#!/usr/bin/env bash
# Fuzzes parse_cli for the given number of seconds (default 60), on as many
# workers as given (default 1), starting from the seed corpus; fails on any
# finding. Build first: cmake --preset fuzz && cmake --build --preset fuzz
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
