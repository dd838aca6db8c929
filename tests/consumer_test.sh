#!/usr/bin/env bash
# The library works for other programs, built the ways the README offers:
# - the README's CMake lines against a fresh install of this build, plus a
#   shared library built on yav::cli;
# - the same lines with their add_subdirectory alternative, yav's sources in
#   the consumer's tree: only the libraries and the consumer's own targets
#   are built, and yav adds no install rule;
# - examples/jot alone against the install, with its pages and completions;
# - a program compiled with pkg-config's flags alone;
# - find_package asking for a component yav_cli does not have fails.
# Usage: consumer_test.sh SOURCE_DIR BUILD_DIR CXX [CXX_FLAGS]
# (the compiler and flags the build under test used, so that the consumers
# build with the same standard library)
set -euo pipefail
source_dir=$1
build_dir=$2
cxx=$3
flags=${4:-}
# A fixed folder in the build, emptied first: the consumers' compile commands
# are then the same from run to run, and ccache (when installed) reuses
# their objects, the libraries' from source included.
work=$build_dir/consumer_test
rm -rf "$work"
mkdir -p "$work"
launcher=()
compiler=("$cxx")
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  compiler=(ccache "$cxx")
fi
fail() {
  echo "$*"
  exit 1
}

# The first cmake block of the README: the lines a consumer writes.
readme_lines=$(sed -n '/^```cmake$/,/^```$/{/^```/d;p}' "$source_dir/README.md" | sed '/^$/q')
grep -q 'find_package(yav_cli' <<<"$readme_lines" || fail "the README's first cmake block has no find_package: $readme_lines"
# consumer_project DIR LINES [EXTRA]: a project of the README's lines and
# its main.cpp, with EXTRA lines of the consumer's own after them.
consumer_project() {
  mkdir -p "$1"
  cp "$source_dir/tests/consumer/main.cpp" "$source_dir/tests/consumer/plugin.cpp" "$1/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(yav_actions LANGUAGES CXX)\n%s\n%s' "$2" "${3:-}" \
    >"$1/CMakeLists.txt"
}

# The record, by the fields the line gives: a field added to the record
# changes nothing here.
want='Send { target: "target", from: Some("from"), *deferred: true*}'
# The consumer lists the perches and live agents it knows for completion.
want_perches=$'value\talpha\tonline\nvalue\tbeta\toffline'
want_agents=$'value\twaffle\trunning'
check() {
  local got
  got=$("$1" send target from --deferred)
  # shellcheck disable=SC2053 # a pattern
  [[ $got == $want ]] || fail "$1 printed: $got"
  got=$(YAV_COMPLETE=bash "$1" -- yav send '')
  [[ $got == "$want_perches" ]] || fail "$1 completes 'yav send ' with: $got"
  got=$(YAV_COMPLETE=bash "$1" -- yav live stop w)
  [[ $got == "$want_agents" ]] || fail "$1 completes 'yav live stop w' with: $got"
}

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# Beside them, a shared library of the consumer's own.
consumer_project "$work/installed" "$readme_lines" \
  $'add_library(yav_plugin SHARED plugin.cpp)\ntarget_link_libraries(yav_plugin PRIVATE yav::cli)\n'

cmake -S "$work/installed" -B "$work/installed/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}" >/dev/null
cmake --build "$work/installed/build" >/dev/null
check "$work/installed/build/yav_actions"
[[ -s $work/installed/build/libyav_plugin.so ]] || fail "no shared library built against the installed yav::cli"

# examples/jot, a program of its own, built alone against the package and
# installed with its pages and completions, which its CMake lines generate.
cmake -S "$source_dir/examples/jot" -B "$work/jot" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}" >/dev/null
cmake --build "$work/jot" >/dev/null
cmake --install "$work/jot" --prefix "$work/jot_prefix" >/dev/null
[[ $("$work/jot_prefix/bin/jot" tag add 4 home) == 'Tag { command: Add { note: 4, name: "home" } }' ]] ||
  fail "the installed jot printed: $("$work/jot_prefix/bin/jot" tag add 4 home)"
for file in share/man/man1/jot.1 share/man/man1/jot-tag-add.1 share/bash-completion/completions/jot \
  share/fish/vendor_completions.d/jot.fish; do
  [[ -s $work/jot_prefix/$file ]] || fail "jot's install lacks $file: $(cd "$work/jot_prefix" && find . -type f)"
done

# Components: those yav_cli has are found, any other fails, naming it.
mkdir -p "$work/components"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(components NONE)\nfind_package(yav_cli CONFIG REQUIRED COMPONENTS ${WANTED})\n' \
  >"$work/components/CMakeLists.txt"
cmake -S "$work/components" -B "$work/components/ok" -DCMAKE_PREFIX_PATH="$prefix" "-DWANTED=cli;argparse" >/dev/null ||
  fail "find_package(yav_cli COMPONENTS cli argparse) failed"
if refused=$(cmake -S "$work/components" -B "$work/components/refused" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DWANTED=cli;nonsense" 2>&1); then
  fail "find_package(yav_cli COMPONENTS cli nonsense) succeeded"
fi
grep -q "yav_cli has no component 'nonsense'" <<<"$refused" || fail "an unknown component fails without naming it: $refused"

# pkg-config alone: the flags it gives compile and link a program.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build_dir/CMakeCache.txt")
read -ra pc_flags <<<"$(PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig pkg-config --cflags --libs yav_cli)"
read -ra extra_flags <<<"$flags"
"${compiler[@]}" -std=c++20 "${extra_flags[@]}" "$source_dir/tests/consumer/main.cpp" "${pc_flags[@]}" \
  -o "$work/pkg_config_consumer"
check "$work/pkg_config_consumer"

if [[ $flags == *-fsanitize* ]]; then
  # A sanitizer build checks the installed package; building yav once more
  # from source under the sanitizers would add minutes and no check.
  echo "consumers build against the installed yav::cli (CMake, a shared library, pkg-config) and parse"
  exit 0
fi

# The README's alternative: add_subdirectory(path/to/yav), the path as written.
alternative=$(sed -n 's/.*# or: //p' <<<"$readme_lines")
[[ $alternative == add_subdirectory* ]] || fail "the README's find_package line offers no add_subdirectory"
subdirectory_lines=$(sed "s|^find_package(yav_cli.*|$alternative|" <<<"$readme_lines")
consumer_project "$work/subdirectory" "$subdirectory_lines"
yav_path=$(sed 's/add_subdirectory(\(.*\))/\1/' <<<"$alternative")
mkdir -p "$(dirname "$work/subdirectory/$yav_path")"
ln -s "$source_dir" "$work/subdirectory/$yav_path"
# Unoptimised and in unity units: what is checked is what gets built and
# that it parses, and the libraries' compile is most of this test's time.
cmake -S "$work/subdirectory" -B "$work/subdirectory/build" -G Ninja -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}" \
  >/dev/null
cmake --build "$work/subdirectory/build" >/dev/null
check "$work/subdirectory/build/yav_actions"
# What got built: the consumer's two targets and yav's two libraries, nothing else.
built=$(cd "$work/subdirectory/build" && find . -type f \( -name '*.a' -o -name '*.so' -o -perm -u+x \) \
  ! -path '*/CMakeFiles/*' -printf '%f\n' | sort | tr '\n' ' ')
[[ $built == "libyav_argparse.a libyav_cli.a yav_actions " ]] ||
  fail "add_subdirectory built more than the libraries: $built"
cmake --install "$work/subdirectory/build" --prefix "$work/subdirectory/prefix" >/dev/null
if [[ -e $work/subdirectory/prefix ]]; then
  fail "add_subdirectory installed: $(cd "$work/subdirectory/prefix" && find . -type f)"
fi
echo "consumers build against the installed yav::cli (CMake, a shared library, pkg-config) and with yav as a" \
  "subdirectory (which builds only its libraries), and parse"
