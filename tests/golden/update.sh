#!/usr/bin/env bash
# Rewrites the golden files from what yav prints now; review the diff before
# committing. Usage: tests/golden/update.sh [build-dir]
set -euo pipefail
here=$(dirname "$0")
yav=${1:-build}/yav
grep -v '^#' "$here/cases.txt" | while IFS=$'\t' read -r -a fields; do
  NO_COLOR=1 "$yav" "${fields[@]:1}" >"$here/${fields[0]}.txt" 2>&1 || true
done
