#!/usr/bin/env bash
# Rewrites tests/golden/every_screen.txt from what yav shows now; review the
# diff before committing. Usage: tests/golden/update.sh [build-dir]
set -euo pipefail
YAV_UPDATE_GOLDEN=1 "${1:-build}/cli_test" --gtest_filter='Golden.*'
