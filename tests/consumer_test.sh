#!/usr/bin/env bash
# The library works for another program: install this build into a fresh
# prefix, build tests/consumer against it and run it; then build the same
# consumer with yav's sources added as a subdirectory. That second build
# compiles the library once more from source, the slow part of this test;
# with ccache (scripts/install-deps.sh) it reuses the objects of BUILD_DIR.
# Usage: consumer_test.sh SOURCE_DIR BUILD_DIR [CXX_FLAGS]
set -euo pipefail
source_dir=$1
build_dir=$2
flags=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S "$source_dir/tests/consumer" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/build" >/dev/null
want='Send { target: "target", from: Some("from"), reply_to: None, deferred: true }'
# The consumer lists the perches and live agents it knows for completion.
want_perches=$'value\talpha\tonline\nvalue\tbeta\toffline'
want_agents=$'value\twaffle\trunning'
check() {
  local got
  got=$("$1" send target from --deferred)
  if [[ $got != "$want" ]]; then
    echo "$1 printed: $got"
    exit 1
  fi
  got=$(YAV_COMPLETE=bash "$1" -- yav send '')
  if [[ $got != "$want_perches" ]]; then
    echo "$1 completes 'yav send ' with: $got"
    exit 1
  fi
  got=$(YAV_COMPLETE=bash "$1" -- yav live stop w)
  if [[ $got != "$want_agents" ]]; then
    echo "$1 completes 'yav live stop w' with: $got"
    exit 1
  fi
}
check "$work/build/consumer"

if [[ -n $flags ]]; then
  # A sanitizer build checks the installed package; building yav once more
  # from source under the sanitizers would add minutes and no check.
  echo "a consumer builds against the installed yav::cli and parses"
  exit 0
fi
cmake -S "$source_dir/tests/consumer_subdirectory" -B "$work/subdirectory" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" -DYAV_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$work/subdirectory" --target consumer >/dev/null
check "$work/subdirectory/consumer"
echo "a consumer builds against the installed yav::cli, and with yav as a subdirectory, and parses"
