#!/usr/bin/env bash
# Rewrites the golden files (every_screen.txt, visible_subcommands.txt, and
# the command reference, docs/reference.md) from
# what yav shows and declares now; review the diff before committing.
# Usage: tests/golden/update.sh [build-dir]
set -euo pipefail
YAV_UPDATE_GOLDEN=1 "${1:-build}/cli_test" --gtest_filter='Golden.*'
