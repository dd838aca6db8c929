#!/usr/bin/env bash
# What building and testing cost, in a fresh clone of this repository's
# HEAD, in rounds: CPU seconds (user and system) and wall seconds of the
# README's first command, of the rest of the build after it, of `yav` again
# after a change to one of its sources, and of every test. The builds run
# without ccache, the tests with it (it keeps the consumer test's objects).
# Usage: bench/build_cost.sh [rounds]
set -euo pipefail
rounds=${1:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
clone=$(mktemp -d) || exit 1
trap 'rm -rf "$clone"' EXIT
git clone -q "$root" "$clone"
cd "$clone"
# CPU and wall seconds of a command, its output dropped.
cost() { /usr/bin/time -f '%U %S %e' "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f s (%.1f s wall)", $1 + $2, $3 }'; }
echo "load average before: $(cut -d' ' -f1 /proc/loadavg), on $(nproc) processors"
for ((round = 1; round <= rounds; round++)); do
  rm -rf build
  first=$(CCACHE_DISABLE=1 cost sh -c 'cmake --preset release && cmake --build --preset yav')
  rest=$(CCACHE_DISABLE=1 cost cmake --build --preset release)
  touch src/cli/run.cpp
  again=$(CCACHE_DISABLE=1 cost cmake --build build --target yav)
  tests=$(cost ctest --preset release)
  echo "round $round: first command $first; the rest $rest; yav after one source changed $again; every test $tests"
done
echo "load average after: $(cut -d' ' -f1 /proc/loadavg)"
