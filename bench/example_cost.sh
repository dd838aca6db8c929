#!/usr/bin/env bash
# shellcheck disable=SC2016 # the tables' backquotes are Markdown
# What a program of its own pays for the engine: examples/jot built as the
# peers' programs in PERFORMANCE.md are (g++ -O3, static, stripped) against
# the build's engine archive, beside an empty main built the same way.
# Instructions are callgrind's, for a whole process in an empty environment;
# the compile is jot.cpp's CPU (user and system).
# Run after the README's build: bench/example_cost.sh [build-dir]
set -euo pipefail
build=${1:-build}
root=$(dirname "$(realpath "$0")")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cxx=${CXX:-g++}

echo 'int main() { return 0; }' >"$work/empty.cpp"
"$cxx" -O3 -static -s "$work/empty.cpp" -o "$work/empty"
compile=$( { /usr/bin/time -f '%U %S' "$cxx" -O3 -std=c++20 -I"$root/include" -c "$root/examples/jot/jot.cpp" \
  -o "$work/jot.o"; } 2>&1 | awk '{print $1 + $2}')
"$cxx" -O3 -static -s "$work/jot.o" "$build/src/libyav_argparse.a" -o "$work/jot"
"$cxx" -O3 -static -s -Wl,--gc-sections "$work/jot.o" "$build/src/libyav_argparse.a" -o "$work/jot_gc"

instructions() {
  { env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
mapfile -t words < <(seq 10000 | sed 's/^/w/')
printf '| program | instructions, `add -p 3 --pin buy milk` | instructions, `add` + 10,000 words | binary | with --gc-sections | compile CPU |\n'
printf '|---|---|---|---|---|---|\n'
printf '| empty `main` | %s | %s | %s bytes | | |\n' "$(instructions "$work/empty")" "$(instructions "$work/empty")" \
  "$(stat -c %s "$work/empty")"
printf '| jot | %s | %s | %s bytes | %s bytes | %s s |\n' "$(instructions "$work/jot" add -p 3 --pin buy milk)" \
  "$(instructions "$work/jot" add "${words[@]}")" "$(stat -c %s "$work/jot")" "$(stat -c %s "$work/jot_gc")" "$compile"
