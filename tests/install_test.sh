#!/usr/bin/env bash
# `cmake --install` lays out yav, its completions and its manual page in the
# conventional places. Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/yav share/bash-completion/completions/yav share/zsh/site-functions/_yav \
  share/fish/vendor_completions.d/yav.fish share/elvish/lib/yav.elv share/man/man1/yav.1; do
  if [[ ! -s $prefix/$file ]]; then
    echo "missing after install: $file"
    exit 1
  fi
done
echo "installed: yav, its completions and its manual page"
