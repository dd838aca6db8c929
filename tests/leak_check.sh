#!/usr/bin/env bash
# Leak checks: yav on every command line of the parse suite and on refused and
# help lines under LeakSanitizer (the sanitizer build's yav; the release yav
# is static, where leak checkers cannot watch malloc), and the whole parse
# suite under valgrind's memcheck. Any leak or memory error fails.
# Usage: tests/leak_check.sh [release-build-dir] [sanitizer-build-dir]
set -euo pipefail
build=${1:-build}
sanitized=${2:-build-asan}

lines=0
while IFS=$'\t' read -r -a words; do
  status=0
  ASAN_OPTIONS=detect_leaks=1:exitcode=99 "$sanitized/yav" "${words[@]}" >/dev/null 2>/tmp/leak_check.$$ || status=$?
  if [[ $status -ne 0 && $status -ne 2 ]]; then
    echo "leak or memory error (status $status): yav ${words[*]}" >&2
    cat /tmp/leak_check.$$ >&2
    exit 1
  fi
  lines=$((lines + 1))
done < <("$build/parse_bench" --print-suite-vectors
         printf '%s\n' "" "--help" "--version" "live" "help	live	start" "live	pulse-wait	12s" \
           "new-alarm	me	5m	--message-file	body.txt	hello	--urgent" "foobar")
rm -f /tmp/leak_check.$$

valgrind --quiet --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all --error-exitcode=99 \
  "$build/cli_parse" >/dev/null
echo "leak check: $lines yav command lines under LeakSanitizer and the parse suite under memcheck, all clean"
