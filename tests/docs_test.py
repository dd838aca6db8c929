#!/usr/bin/env python3
"""Every code block of the documents works as written.

- ```cpp: a whole unit that compiles against the headers under include/;
  one with a `main` is linked with the libraries, and run when its `main`
  takes no arguments (it must then exit 0: its asserts hold);
  a record's `declare` in one is evaluated (its declaration made), so the
  example is checked as the grammar would check it.
- ```console: each `$ COMMAND` line runs from the project's root and prints
  exactly the lines under it.
- ```sh: runs from the project's root and succeeds, unless its info string
  says it needs `root` or `network` (```sh network), which no test has.
  A ```sh ci block holds commands CI runs itself (the checks that take
  minutes): each of its lines must be a line of .ci/run, so that what a
  document tells to run is what CI runs.
  The README's opening block is the two commands: the first runs; the second
  is the one .ci/run runs itself.
- ```cmake: only the README's, the lines a consumer writes, which
  tests/consumer_test.sh builds as written.
Other blocks (```text) show output and are not run.
Usage: docs_test.py ROOT BUILD CXX LIBRARY... (exit 0 when every block holds)
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path

DOCUMENTS = ("README.md", "MAINTAINING.md", "PERFORMANCE.md")
FENCE = re.compile(r"^```([^\n`]*)\n(.*?)^```$", re.M | re.S)


def blocks(text):
    """(info words, body, line number) of each fenced block."""
    for match in FENCE.finditer(text):
        yield match.group(1).split(), match.group(2), text.count("\n", 0, match.start()) + 1


def run(command, root):
    return subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=root, capture_output=True, text=True,
                          check=False)


def check_console(body, root, where, failures):
    commands = []
    for line in body.splitlines():
        if line.startswith("$ "):
            commands.append((line[2:], []))
        elif commands:
            commands[-1][1].append(line)
        else:
            failures.append(f"{where}: console output before any command: {line}")
    for command, expected in commands:
        done = run(command, root)
        if done.stdout.splitlines() != expected:
            failures.append(f"{where}: `{command}` printed:\n{done.stdout}{done.stderr}expected:\n" +
                            "\n".join(expected))


def check_cpp(body, root, build, cxx, libraries, where, failures):
    # Each record declared in the block has its declaration made.
    # (A record is named by the namespace the block opened last before it.)
    probes = ""
    for found in re.finditer(r"^consteval auto (\w+)::declare\(auto yav\)", body, re.M):
        scopes = re.findall(r"^namespace ([\w:]+) \{", body[:found.start()], re.M)
        record = "::".join(scopes[-1:] + [found.group(1)])
        probes += f"static_assert(sizeof(yav::argparse::declaration_of<{record}>) > 0);\n"
    links = re.search(r"^int main\(", body, re.M) is not None
    runs = re.search(r"^int main\(\)", body, re.M) is not None
    # A fixed file in the build, rewritten only when the block changes, so
    # that ccache (when installed) knows the compile from one run to the next.
    folder = Path(build, "documents_test", where.replace(":", "_"))
    folder.mkdir(parents=True, exist_ok=True)
    unit = folder / "block.cpp"
    if not unit.exists() or unit.read_text() != body + probes:
        unit.write_text(body + probes)
    command = [cxx, "-std=c++20", "-Wall", "-Wextra", "-Werror", f"-I{root / 'include'}",
               f"-I{Path(build, 'src', 'version')}", str(unit)]
    command += ["-o", str(folder / "block"), *libraries] if links else ["-fsyntax-only"]
    launcher = [shutil.which("ccache")] if shutil.which("ccache") and links else []
    done = subprocess.run(launcher + command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        failures.append(f"{where}: the C++ block does not compile:\n{done.stderr[:3000]}")
    elif runs:
        ran = subprocess.run([str(folder / "block")], capture_output=True, text=True, check=False)
        if ran.returncode != 0:
            failures.append(f"{where}: the C++ block exits {ran.returncode}:\n{ran.stdout}{ran.stderr}")


def check_ci_lines(body, ci_lines, where, failures):
    commands = [line.strip() for line in body.splitlines() if line.strip()]
    if not commands:
        failures.append(f"{where}: a ci block with no command")
    for command in commands:
        if command not in ci_lines:
            failures.append(f"{where}: `{command}` is not a line of .ci/run")


def main(argv):
    root, build, cxx, libraries = Path(argv[0]), Path(argv[1]), argv[2], argv[3:]
    failures = []
    cmake_blocks = 0
    ci_run = (root / ".ci" / "run").read_text()
    ci_lines = {line.strip() for line in ci_run.splitlines()}
    if "grep -m1 'ctest --preset release' README.md" not in ci_run:
        failures.append(".ci/run no longer runs the README's test command")
    for name in DOCUMENTS:
        text = (root / name).read_text()
        for index, (info, body, line) in enumerate(blocks(text)):
            where = f"{name}:{line}"
            kind = info[0] if info else ""
            if name == "README.md" and index == 0:
                commands = body.splitlines()
                if kind != "sh" or len(commands) != 2 or "ctest --preset release" not in commands[1]:
                    failures.append(f"{where}: the README must open with the two commands, the second the tests")
                    continue
                done = run(commands[0], root)
                if done.returncode != 0:
                    failures.append(f"{where}: the first command failed:\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
            elif kind == "cpp":
                check_cpp(body, root, build, cxx, libraries, where, failures)
            elif kind == "console":
                check_console(body, root, where, failures)
            elif kind == "sh":
                if "ci" in info[1:]:
                    check_ci_lines(body, ci_lines, where, failures)
                    continue
                if set(info[1:]) & {"root", "network"}:
                    continue
                done = run(body, root)
                if done.returncode != 0:
                    failures.append(f"{where}: the block failed:\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
            elif kind == "cmake":
                cmake_blocks += 1
                if name != "README.md" or cmake_blocks > 1:
                    failures.append(f"{where}: a cmake block no test builds (only the README's first is)")
            elif kind != "text":
                failures.append(f"{where}: a block of kind '{kind}': give it one this test knows")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
