#!/usr/bin/env bash
# `cmake --install` lays out yav, its completions and its manual page in the
# conventional places, and the library's headers, CMake package and
# pkg-config file, each carrying the project's version.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
fail() {
  echo "$*"
  exit 1
}
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$1/CMakeCache.txt")
for file in bin/yav share/bash-completion/completions/yav share/zsh/site-functions/_yav \
  share/fish/vendor_completions.d/yav.fish share/elvish/lib/yav.elv share/nushell/vendor/autoload/yav.nu \
  share/man/man1/yav.1 share/man/man1/yav-live-start.1 \
  include/yav/cli.hpp include/yav/cli/records.hpp include/yav/argparse/result.hpp \
  "$libdir/libyav_cli.a" "$libdir/libyav_argparse.a" "$libdir/pkgconfig/yav_cli.pc" \
  "$libdir/cmake/yav_cli/yav_cli-config.cmake" "$libdir/cmake/yav_cli/yav_cli-config-version.cmake"; do
  [[ -s $prefix/$file ]] || fail "missing after install: $file"
done
# A manual page per visible command, which man finds by the command's name.
for page in yav-send yav-live yav-live-start; do
  [[ $(MANPATH=$prefix/share/man man -w "$page" 2>&1) == "$prefix/share/man/man1/$page.1" ]] ||
    fail "man -w $page does not find the installed page: $(MANPATH=$prefix/share/man man -w "$page" 2>&1)"
done
MANPATH=$prefix/share/man MANWIDTH=80 man yav-live-start 2>/dev/null | grep -q '^NAME' || fail "man yav-live-start shows no page"
# One header holds the records: a unit gets the same records whatever it includes first.
records=$(grep -rl 'struct Send {' "$prefix/include")
[[ $records == "$prefix/include/yav/cli/records.hpp" ]] || fail "the records are in: $records"
grep -qxF "set(PACKAGE_VERSION \"$version\")" "$prefix/$libdir/cmake/yav_cli/yav_cli-config-version.cmake" ||
  fail "the CMake package's version is not $version"
grep -qxF "Version: $version" "$prefix/$libdir/pkgconfig/yav_cli.pc" || fail "the pkg-config file's version is not $version"
echo "installed: yav, its completions and manual page, and the library at version $version"
