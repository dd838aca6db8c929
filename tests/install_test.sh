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
for file in bin/yav share/man/man1/yav.1 share/man/man1/yav-live-start.1 \
  include/yav/cli.hpp include/yav/cli/records.hpp include/yav/argparse/result.hpp \
  "$libdir/libyav_cli.a" "$libdir/libyav_argparse.a" "$libdir/pkgconfig/yav_cli.pc" \
  "$libdir/cmake/yav_cli/yav_cli-config.cmake" "$libdir/cmake/yav_cli/yav_cli-config-version.cmake"; do
  [[ -s $prefix/$file ]] || fail "missing after install: $file"
done
# Each shell's script where the list the build wrote from the engine's table
# of shells says (SHELL<TAB>FILE<TAB>FOLDER<TAB>NAME), for every shell yav
# names and no other; each is the very script yav prints when PATH finds it,
# in the place that shell looks for it.
declare -A conventional=(
  [bash]=share/bash-completion/completions/yav [zsh]=share/zsh/site-functions/_yav
  [fish]=share/fish/vendor_completions.d/yav.fish [elvish]=share/elvish/lib/yav.elv
  [nushell]=share/nushell/vendor/autoload/yav.nu
)
listed=$1/completions/shells.tsv
[[ -s $listed ]] || fail "the build listed no shell in $listed"
named=$({ YAV_COMPLETE=none "$prefix/bin/yav" 2>&1 || true; } | sed -n 's/.*(\(.*\))$/\1/p')
read -r -a shells <<<"${named//,/ }"
((${#shells[@]} > 0)) || fail "yav names no shell it completes for"
(($(wc -l <"$listed") == ${#shells[@]})) || fail "$listed lists $(wc -l <"$listed") shells, yav names ${#shells[@]}: $named"
for shell in "${shells[@]}"; do
  IFS=$'\t' read -r _ file folder name < <(awk -F'\t' -v shell="$shell" '$1 == shell' "$listed") || true
  [[ -n ${file:-} ]] || fail "$shell: not in $listed"
  installed=share/$folder/$name
  [[ $installed == "${conventional[$shell]:-}" ]] ||
    fail "$shell: its script installs as $installed, not ${conventional[$shell]:-(no place known to this test)}"
  [[ -s $prefix/$installed ]] || fail "missing after install: $installed"
  cmp -s "$prefix/$installed" "$1/completions/$file" || fail "$shell: $installed is not $1/completions/$file"
  [[ $(PATH=$prefix/bin:$PATH YAV_COMPLETE=$shell yav) == "$(<"$prefix/$installed")" ]] ||
    fail "$shell: $installed is not what YAV_COMPLETE=$shell yav prints"
  unset file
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
