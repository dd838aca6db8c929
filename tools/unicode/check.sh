#!/usr/bin/env bash
# Regenerates the engine's Unicode tables (escaped_ranges.hpp, width_ranges.hpp)
# from the pinned data packages and fails, showing a unified diff, if either
# differs in any byte from the one in include/yav/argparse (or in the folder
# given as the argument). The packages go into a temporary directory, so the
# tree is left as it was. Needs node, npm, clang-format-14 and the npm registry
# or a warm npm cache; skipped (exit 77) without them.
# Usage: tools/unicode/check.sh [folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
folder=${1:-$root/include/yav/argparse}
tables=(escaped_ranges.hpp width_ranges.hpp)
for table in "${tables[@]}"; do
  if [[ ! -f $folder/$table ]]; then
    echo "unicode: no such file: $folder/$table" >&2
    exit 1
  fi
done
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
install=(install)
if [[ -f $here/package-lock.json ]]; then
  cp "$here/package-lock.json" "$work/"
  install=(ci)
fi
# A machine that reaches neither the registry nor a cache holding the pinned
# packages cannot check either; any other failure of npm is one.
if ! (cd "$work" && npm "${install[@]}" --no-audit --no-fund --ignore-scripts --loglevel=error) 2>"$work/npm.err"; then
  cat "$work/npm.err" >&2
  if grep -qE 'ENOTFOUND|EAI_AGAIN|ETIMEDOUT|ECONNREFUSED|ECONNRESET|ENETUNREACH' "$work/npm.err"; then
    echo "unicode: skipped, npm reaches no registry and its cache lacks the pinned packages"
    exit 77
  fi
  exit 1
fi

mkdir "$work/generated" "$work/formatted"
node "$work/generate.mjs" "$work/generated" >/dev/null
status=0
for table in "${tables[@]}"; do
  # The headers are checked in as clang-format lays them out (the formatting
  # check holds them to that), so the regenerated ones are laid out the same
  # way, with the style file found from the headers' real place.
  "$clang_format" --style=file --assume-filename="$root/include/yav/argparse/$table" \
    <"$work/generated/$table" >"$work/formatted/$table"
  if diff -u --label "$folder/$table" --label "regenerated" "$folder/$table" "$work/formatted/$table"; then
    echo "unicode: $folder/$table matches its data"
  else
    status=1
  fi
done
if ((status != 0)); then
  cat >&2 <<'EOF2'

unicode: a table differs from what generate.mjs makes of the pinned data.
Regenerate them, and commit them with any change to the generator or the data:
  cd tools/unicode && npm ci && node generate.mjs ../../include/yav/argparse &&
    clang-format-14 -i ../../include/yav/argparse/{escaped,width}_ranges.hpp
EOF2
fi
exit "$status"
