#!/usr/bin/env bash
# Regenerates the table of code points the engine escapes from the pinned
# Unicode data package and fails, showing a unified diff, if it differs in any
# byte from include/yav/argparse/escaped_ranges.hpp (or from the header given as the
# argument). The package goes into a temporary directory, so the tree is left
# as it was. Needs node, npm, clang-format-14 and the npm registry or a warm
# npm cache.
# Usage: tools/unicode/check.sh [header]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
header=${1:-$root/include/yav/argparse/escaped_ranges.hpp}
if [[ ! -f $header ]]; then
  echo "unicode: no such file: $header" >&2
  exit 1
fi
clang_format=${CLANG_FORMAT:-clang-format-14}
# CTest counts exit status 77 as skipped: a machine without node cannot check.
for tool in node npm "$clang_format"; do
  if ! command -v "$tool" >/dev/null; then
    echo "unicode: skipped, $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/package.json" "$here/generate.mjs" "$work/"
if [[ -f $here/package-lock.json ]]; then
  cp "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
else
  (cd "$work" && npm install --no-audit --no-fund --ignore-scripts --loglevel=error)
fi

node "$work/generate.mjs" "$work/generated.hpp" >/dev/null
# The header is checked in as clang-format lays it out (the formatting check
# holds it to that), so the regenerated one is laid out the same way, with the
# style file found from the header's real place.
"$clang_format" --style=file --assume-filename="$root/include/yav/argparse/escaped_ranges.hpp" \
  <"$work/generated.hpp" >"$work/escaped_ranges.hpp"

if ! diff -u --label "$header" --label "regenerated" "$header" "$work/escaped_ranges.hpp"; then
  cat >&2 <<'EOF'

unicode: the table differs from what generate.mjs makes of the pinned data.
Regenerate it, and commit it with any change to the generator or the data:
  cd tools/unicode && npm ci && node generate.mjs ../../include/yav/argparse/escaped_ranges.hpp &&
    clang-format-14 -i ../../include/yav/argparse/escaped_ranges.hpp
EOF
  exit 1
fi
echo "unicode: $header matches its data"
