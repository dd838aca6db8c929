#!/usr/bin/env python3
"""cmake/unity_sources.cmake reads a library's unity file as its list of
sources, and stops at a line that is not one of them, at a source listed
twice or missing, and at a source of the folder the file leaves out.

Each case is a folder src/lib with its sources and unity.cpp; the module runs
as a script on it (`cmake -DUNITY=... -P`), as the configuration calls it.
Usage: unity_sources_test.py CMAKE (exit 0 when every case holds)
"""

import subprocess
import sys
import tempfile
from pathlib import Path

MODULE = Path(__file__).resolve().parents[2] / "cmake" / "unity_sources.cmake"


def include(source):
    return f'#include "yav/lib/{source}"'


# (case, sources in the folder, lines of unity.cpp, the sources it gives in
# order, or a part of the error that names the fault)
CASES = [
    ("its sources in its order", ["a.cpp", "b.cpp"], [include("b.cpp"), include("a.cpp")], ["b.cpp", "a.cpp"], None),
    ("comments and blank lines around them", ["a.cpp"], ["// why one unit", "", include("a.cpp"), ""], ["a.cpp"],
     None),
    ("a folder of no sources", [], ["// nothing yet"], [], None),
    ("an include with a comment after it", ["a.cpp"], [include("a.cpp") + " // why"], None,
     '`#include "yav/lib/a.cpp" // why` is not a source of lib'),
    ("an include spaced out", ["a.cpp"], ['  #  include "yav/lib/a.cpp"'], None, "is not a source of lib"),
    ("an include in angle brackets", ["a.cpp"], ["#include <yav/lib/a.cpp>"], None, "is not a source of lib"),
    ("a source of another library", ["a.cpp"], [include("a.cpp"), '#include "yav/other/a.cpp"'], None,
     '`#include "yav/other/a.cpp"` is not a source of lib'),
    ("a header", ["a.cpp"], [include("a.cpp"), '#include "yav/lib/a.hpp"'], None, "is not a source of lib"),
    ("a source in a subfolder", ["a.cpp"], [include("a.cpp"), include("sub/b.cpp")], None,
     "is not a source of lib"),
    ("a source that does not exist", ["a.cpp"], [include("a.cpp"), include("gone.cpp")], None,
     '`#include "yav/lib/gone.cpp"` names a source that does not exist'),
    ("a source listed twice", ["a.cpp", "b.cpp"], [include("a.cpp"), include("b.cpp"), include("a.cpp")], None,
     '`#include "yav/lib/a.cpp"` lists a source twice'),
    ("a source left out", ["a.cpp", "b.cpp"], [include("a.cpp")], None,
     'b.cpp is a source of lib it does not list: add #include "yav/lib/b.cpp"'),
    ("every source left out", ["a.cpp"], ["// nothing"], None, "a.cpp is a source of lib it does not list"),
]


def run_case(cmake, root, name, present, lines, want_sources, want_error):
    folder = root / name.replace(" ", "_") / "src" / "lib"
    folder.mkdir(parents=True)
    for source in present:
        (folder / source).write_text("int placeholder();\n")
    (folder / "a.hpp").write_text("#pragma once\n")
    unity = folder / "unity.cpp"
    unity.write_text("\n".join(lines) + "\n")
    done = subprocess.run([cmake, f"-DUNITY={unity}", "-P", str(MODULE)], capture_output=True, text=True,
                          check=False)
    if want_error is None:
        got = [line.removeprefix("-- ") for line in done.stdout.splitlines()]
        want = [str(folder / source) for source in want_sources]
        if done.returncode != 0 or got != want:
            return f"gave {got} (exit {done.returncode}: {done.stderr.strip()}), not {want}"
        return None
    # CMake folds long messages; the fault is looked for in the unfolded text.
    message = " ".join(done.stderr.split())
    if done.returncode == 0:
        return f"passed, giving {done.stdout.split()}, instead of stopping with {want_error!r}"
    if want_error not in message or str(unity) not in message:
        return f"stopped with {message!r}, which does not name {unity} and {want_error!r}"
    return None


def main(argv):
    if len(argv) != 1:
        print("usage: unity_sources_test.py CMAKE", file=sys.stderr)
        return 2
    failures = 0
    with tempfile.TemporaryDirectory() as temporary:
        for name, present, lines, want_sources, want_error in CASES:
            fault = run_case(argv[0], Path(temporary), name, present, lines, want_sources, want_error)
            print(f"{'FAIL' if fault else 'ok  '} {name}" + (f": {fault}" if fault else ""))
            failures += fault is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
