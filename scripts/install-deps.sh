#!/usr/bin/env bash
# Installs what building, testing and checking yav need, on Debian. Packages
# already present are left alone, so on a prepared machine this needs neither
# root nor network.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config    # build
  ccache                              # objects kept between builds (the consumer test's, run after run)
  libgtest-dev libbenchmark-dev       # tests and benchmarks
  clang-14 libclang-rt-14-dev         # the fuzz target (libFuzzer)
  clang-16 libc++-16-dev libc++abi-16-dev # the libc++ build: the standard library of macOS and the BSDs
  googletest                          # GoogleTest's sources, built there against libc++
  clang-format-14 clang-tidy-14       # style and lint checks
  valgrind                            # leak checks and instruction counts
  linux-perf time binutils util-linux # bench/startup.sh: task-clock, page faults, peak memory, strip, taskset
  bash zsh fish elvish python3        # shell completion tests (python3 drives a pseudo-terminal)
  shellcheck                          # the bash script's check, beside each shell's own
  bash-completion                     # bench/tab_cost_pty.py: bash as Debian sets it up for its users
  tmux                                # errors as a real terminal draws them
  groff-base man-db mandoc            # man page checks
)
# tools/unicode/check.sh runs node and npm. They often come from outside
# Debian's packages (nvm, a Node.js tarball), which dpkg does not know of, so
# Debian's are asked for only when either command is missing.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} != 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# nushell, for its completion test: Debian has no package of it, and npm has
# its official release for Linux on x86-64, pinned in tools/nushell. Where
# npm cannot fetch it, the test says it is skipped.
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $(uname -sm) == "Linux x86_64" && ! -x $root/tools/nushell/node_modules/@nushell/linux-x64/bin/nu ]]; then
  npm ci --prefix "$root/tools/nushell" --silent --no-audit --no-fund ||
    echo "install-deps: nushell could not be installed from npm; its completion test will be skipped" >&2
fi
