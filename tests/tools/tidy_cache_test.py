#!/usr/bin/env python3
"""tools/tidy/run.py analyses a file again whenever anything its findings
depend on changes, and never remembers a file with findings.

clang-tidy is replaced by a stub that logs each file it is asked about and
reports a finding when the file or a header holds the word FINDING; clang,
which lists a file's headers, by one that lists the one header the sources
may include. (CI's clang-tidy step runs the runner with the real tools.)
Usage: tidy_cache_test.py (exit 0 when every case holds)
"""

import contextlib
import importlib.util
import io
import json
import os
import sys
import tempfile
from pathlib import Path

# The runner is loaded once and called in this process: a Python process a
# case would cost most of the test's time. Its byte code is not cached
# beside it, so the test leaves the source tree as it found it.
sys.dont_write_bytecode = True
RUNNER = Path(__file__).resolve().parents[2] / "tools" / "tidy" / "run.py"
_spec = importlib.util.spec_from_file_location("tidy_runner", RUNNER)
runner = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(runner)

STUB = """#!/bin/sh
if [ "$1" = --version ]; then echo "stub tidy $STUB_VERSION"; exit 0; fi
for last; do :; done
echo "$last" >> "$TIDY_LOG"
if [ -n "$EDIT_WHILE_ANALYSING" ]; then echo "// edited" >> "$last"; fi
if cat "$last" "$(dirname "$last")/shared.hpp" | grep -q FINDING; then
  echo "$last:1:1: error: planted [stub]"; exit 1
fi
"""

# Answers `clang++ ... -M SOURCE` as clang does, for sources that include
# nothing but, perhaps, "shared.hpp" beside them.
LISTER = """#!/bin/sh
for word; do case "$word" in *.cpp) source="$word";; esac; done
headers=""
if grep -q '#include "shared.hpp"' "$source"; then headers="$(dirname "$source")/shared.hpp"; fi
printf '%s: %s \\\n  %s\n' "$(basename "$source").o" "$source" "$headers"
"""


class Project:
    def __init__(self, folder):
        self.folder = folder
        self.log = folder / "tidy.log"
        self.stub = folder / "stub-tidy"
        self.stub.write_text(STUB)
        self.stub.chmod(0o755)
        self.lister = folder / "stub-clang"
        self.lister.write_text(LISTER)
        self.lister.chmod(0o755)
        (folder / "build").mkdir()
        (folder / "shared.hpp").write_text("// NOLINT(some-check)\ninline int shared() { return 1; }\n")
        (folder / "a.cpp").write_text('#include "shared.hpp"\nint a() { return shared(); }\n')
        (folder / "b.cpp").write_text("int b() { return 2; }\n")
        self.set_flags("")
        self.output = ""

    def set_flags(self, flags, second_a_flags=""):
        """One command for b.cpp; two for a.cpp, as for a file two targets compile."""
        def entry(name, extra):
            return {"directory": str(self.folder / "build"), "file": str(self.folder / name),
                    "command": f"c++ -I{self.folder} {extra} -o {name}.o -c {self.folder / name}"}
        entries = [entry("a.cpp", flags), entry("a.cpp", second_a_flags), entry("b.cpp", flags)]
        (self.folder / "build" / "compile_commands.json").write_text(json.dumps(entries))

    def run(self, cache="cache", **settings):
        """Runs the runner on both files; its exit status and the files the stub analysed."""
        self.log.write_text("")
        environment = dict(CLANG_TIDY=str(self.stub), CLANG=str(self.lister), TIDY_LOG=str(self.log),
                           STUB_VERSION="1", EDIT_WHILE_ANALYSING="",
                           YAV_TIDY_CACHE=cache if cache == "off" else str(self.folder / cache))
        environment.update(settings)
        os.environ.update(environment)
        said = io.StringIO()
        with contextlib.redirect_stdout(said), contextlib.redirect_stderr(said):
            status = runner.main([str(self.folder / "build"), str(self.folder / "a.cpp"), str(self.folder / "b.cpp")])
        self.output = said.getvalue()
        analysed = sorted(Path(line).name for line in self.log.read_text().split())
        return status, analysed


def main():
    failures = []

    def expect(what, actual, expected):
        if actual != expected:
            failures.append(f"{what}: got {actual}, expected {expected}; the runner said:\n{project.output}")

    with tempfile.TemporaryDirectory() as temporary:
        project = Project(Path(temporary))
        expect("first run analyses every file", project.run(), (0, ["a.cpp", "b.cpp"]))
        progress = sorted(line.split("] ")[1].split(":")[0].rsplit("/", 1)[-1]
                          for line in project.output.splitlines() if line.startswith("tidy: [") and "/2] " in line)
        expect("each file analysed gets a line as it is done", progress, ["a.cpp", "b.cpp"])
        expect("an unchanged tree analyses nothing", project.run(), (0, []))

        shared = project.folder / "shared.hpp"
        shared.write_text(shared.read_text().replace("NOLINT(some-check)", "NOLINT(other-check)"))
        expect("a comment in a header analyses its includer again", project.run(), (0, ["a.cpp"]))

        shared.write_text(shared.read_text() + "#define UNUSED_MACRO 1\n")
        expect("a macro definition counts", project.run(), (0, ["a.cpp"]))

        project.set_flags("-DEXTRA=1")
        expect("a changed compile command analyses both again", project.run(), (0, ["a.cpp", "b.cpp"]))

        project.set_flags("-DEXTRA=1", second_a_flags="-DONLY_THE_SECOND=1")
        expect("any of a file's commands counts", project.run(), (0, ["a.cpp"]))

        (project.folder / ".clang-tidy").write_text("Checks: '-*'\n")
        expect("a configuration file above the sources counts", project.run(), (0, ["a.cpp", "b.cpp"]))

        expect("another clang-tidy analyses both again", project.run(STUB_VERSION="2"), (0, ["a.cpp", "b.cpp"]))

        # The stub appends to each file it analyses; the files are then put
        # back as they were when their hashes were taken.
        sources = {name: (project.folder / name).read_text() for name in ("a.cpp", "b.cpp")}
        edited = project.run(STUB_VERSION="3", EDIT_WHILE_ANALYSING="1")
        expect("files edited while analysed", edited, (0, ["a.cpp", "b.cpp"]))
        for name, text in sources.items():
            (project.folder / name).write_text(text)
        expect("are not remembered as clean", project.run(STUB_VERSION="3"), (0, ["a.cpp", "b.cpp"]))
        expect("until analysed unchanged", project.run(STUB_VERSION="3"), (0, []))

        (project.folder / "b.cpp").write_text("int b() { return 2; } // FINDING\n")
        expect("a finding fails the run", project.run(), (1, ["b.cpp"]))
        expect("a file with findings is never remembered", project.run(), (1, ["b.cpp"]))

        (project.folder / "b.cpp").write_text("int b() { return 3; }\n")
        expect("a mended file passes", project.run(), (0, ["b.cpp"]))
        expect("and is then remembered", project.run(), (0, []))

        expect("with the cache off every file is analysed", project.run(cache="off"), (0, ["a.cpp", "b.cpp"]))

    for failure in failures:
        print(f"FAIL {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
