#!/usr/bin/env bash
# The manual page renders without a warning and lists every visible command.
# Usage: man_page_test.sh path/to/yav.1
set -euo pipefail
page=$1
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
  echo "groff warns: $warnings"
  exit 1
fi
text=$(MANWIDTH=100 man -l "$page" 2>/dev/null | col -b)
for command in setup poll send ring list whoami stop cleanup-session gsd-setup reboot session-resume \
  plugin-session-start live new-alarm list-working doctor "live start" "live signoff" "live pick-spec"; do
  if ! grep -q "^   yav $command\$" <<<"$text"; then
    echo "missing command: yav $command"
    exit 1
  fi
done
for hidden in hook-check _echo-commune stash; do
  if grep -q "yav $hidden" <<<"$text"; then
    echo "lists a hidden command: $hidden"
    exit 1
  fi
done
echo "man page renders and lists every visible command"
