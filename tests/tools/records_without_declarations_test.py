#!/usr/bin/env python3
"""cmake/records_without_declarations.cmake copies the records header without the definitions
of `declare`, so the units that only use the records do not compile again
when a help text changes.

Each case is a small records header; the module runs as a script on it
(`cmake -DRECORDS=... -DCOPY=... -P`), as the configuration calls it. It must
give the header less the definitions, byte for byte, with the mark after the
include guard, or stop naming the header, the line and the fault.
Usage: records_without_declarations_test.py CMAKE (exit 0 when every case holds)
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MODULE = ROOT / "cmake" / "records_without_declarations.cmake"
YAV_RECORDS = ROOT / "src" / "cli" / "records.hpp"

GUARD = "#ifndef RECORDS_HPP\n#define RECORDS_HPP\n"
MARKED_GUARD = GUARD + "#define YAV_CLI_RECORDS_WITHOUT_DECLARATIONS\n"
END = "\n#endif\n"

STOP = """struct Stop {
    bool all = false;
    static consteval auto declare(auto yav);
};
"""
STOP_DECLARED = """consteval auto Stop::declare(auto yav) {
    return yav.subcommand("stop", "Stop {all} of them",
                          yav.option(of<&Stop::all>).with_help("}"));
}
"""
HALT = STOP.replace("Stop", "Halt")
HALT_DECLARED = STOP_DECLARED.replace("Stop", "Halt")
LIST = """struct List {
    static consteval auto declare(auto yav);
};
"""
LIST_DECLARED = 'consteval auto List::declare(auto yav) { return yav.subcommand("list", "List them"); }\n'

# (case, the header, the copy it gives after its two lines of comment, or the
# start of the error after the header's path: the line at fault and the fault)
CASES = [
    ("definitions after their records", GUARD + STOP + STOP_DECLARED + "\n" + LIST + LIST_DECLARED + END,
     MARKED_GUARD + STOP + "\n" + LIST + END, None),
    ("definitions next to each other", GUARD + STOP + LIST + STOP_DECLARED + LIST_DECLARED + END,
     MARKED_GUARD + STOP + LIST + END, None),
    ("multi-line definitions in a row", GUARD + STOP + HALT + STOP_DECLARED + HALT_DECLARED + END,
     MARKED_GUARD + STOP + HALT + END, None),
    ("a comment naming a definition", GUARD + "// See Stop::declare(auto yav).\n" + STOP + STOP_DECLARED + END,
     MARKED_GUARD + "// See Stop::declare(auto yav).\n" + STOP + END, None),
    ("a blank line in a body", GUARD + STOP + STOP_DECLARED.replace("{\n", "{\n\n", 1) + END,
     MARKED_GUARD + STOP + END, None),
    ("a definition as the header's last line", GUARD + LIST + LIST_DECLARED, MARKED_GUARD + LIST, None),
    ("a definition with no newline after it", GUARD + LIST + LIST_DECLARED.rstrip("\n"), MARKED_GUARD + LIST,
     None),
    ("a header with no definitions", GUARD + STOP + END, MARKED_GUARD + STOP + END, None),
    ("only the guard's define is marked", GUARD + "#define OTHER 1\n" + STOP + STOP_DECLARED + END,
     MARKED_GUARD + "#define OTHER 1\n" + STOP + END, None),
    ("a definition indented", GUARD + LIST + "    " + LIST_DECLARED + END, None,
     ":6: `    consteval auto List::declare(auto yav) {"),
    ("a closing brace indented", GUARD + STOP + STOP_DECLARED.replace("\n}\n", "\n    }\n") + END, None,
     ":7: `consteval auto Stop::declare(auto yav) {` defines `declare`"),
    ("a definition never closed", GUARD + STOP + STOP_DECLARED.replace("\n}\n", "\n") + END, None,
     ":7: `consteval auto Stop::declare(auto yav) {`"),
    ("a body line at the start of a line", GUARD + STOP + STOP_DECLARED.replace("    return", "return") + END,
     None, ":7: `consteval auto Stop::declare(auto yav) {`"),
    ("a definition inside its record",
     GUARD + LIST.replace("declare(auto yav);", 'declare(auto yav) { return yav.subcommand("list", "L"); }') + END,
     None, ':4: ` static consteval auto declare(auto yav) { return yav.subcommand("list", "L"); }` defines'),
    ("a definition of another form", GUARD + LIST + LIST_DECLARED.replace("consteval", "constexpr") + END, None,
     ":6: `constexpr auto List::declare(auto yav) {"),
    ("no include guard", "#pragma once\n" + STOP + STOP_DECLARED, None, ": no include guard"),
]


def write_copy(cmake, records, copy):
    return subprocess.run([cmake, f"-DRECORDS={records}", f"-DCOPY={copy}", "-P", str(MODULE)],
                          capture_output=True, text=True, check=False)


def run_case(cmake, root, name, header, want_copy, want_error):
    records = root / (name.replace(" ", "_") + ".hpp")
    records.write_text(header)
    copy = root / (name.replace(" ", "_") + "_copy.hpp")
    done = write_copy(cmake, records, copy)
    if want_error is None:
        if done.returncode != 0:
            return f"stopped: {done.stderr.strip()}"
        got = copy.read_text()
        first, second, rest = got.split("\n", 2)
        if not first.startswith(f"// Written by the build from {records.name}") or not second.startswith("//"):
            return f"begins {first!r} {second!r}, not a comment naming {records.name}"
        if rest != want_copy:
            return f"gave {rest!r}, not {want_copy!r}"
        return None
    # CMake folds long messages; the fault is looked for in the unfolded text.
    message = " ".join(done.stderr.split())
    if done.returncode == 0:
        return f"passed, giving {copy.read_text()!r}, instead of stopping with {want_error!r}"
    if " ".join(f"{records}{want_error}".split()) not in message:
        return f"stopped with {message!r}, which does not name {records}{want_error!r}"
    return None


def unchanged_copy_keeps_its_time(cmake, root):
    """A changed help text leaves the copy's bytes and time; a new member rewrites it."""
    records = root / "records.hpp"
    copy = root / "copy.hpp"
    records.write_text(GUARD + STOP + STOP_DECLARED + END)
    if write_copy(cmake, records, copy).returncode != 0:
        return "the first copy was not written"
    written = copy.read_text()
    os.utime(copy, (1_000_000_000, 1_000_000_000))
    records.write_text(GUARD + STOP + STOP_DECLARED.replace("Stop {all} of them", "Stop every one") + END)
    if write_copy(cmake, records, copy).returncode != 0:
        return "the copy after a changed help text was not written"
    if copy.read_text() != written or copy.stat().st_mtime != 1_000_000_000:
        return "a changed help text rewrote the copy"
    records.write_text(GUARD + STOP.replace("bool all = false;\n", "bool all = false;\n    bool now = false;\n") +
                       STOP_DECLARED + END)
    if write_copy(cmake, records, copy).returncode != 0:
        return "the copy after a new member was not written"
    if "bool now = false;" not in copy.read_text() or copy.stat().st_mtime == 1_000_000_000:
        return "a new member did not reach the copy"
    return None


def yav_records_lose_every_declaration(cmake, root):
    """The real records keep their members and lose every subcommand and help text."""
    copy = root / "yav_records_copy.hpp"
    done = write_copy(cmake, YAV_RECORDS, copy)
    if done.returncode != 0:
        return f"stopped: {done.stderr.strip()}"
    text = copy.read_text()
    for left in ("subcommand(", "with_help(", "::declare("):
        if left in text:
            return f"the copy still holds {left!r}"
    for member in ("std::string session_name{};", "std::optional<Commands> command;", "struct EchoCommune {"):
        if member not in text:
            return f"the copy lost {member!r}"
    return None


def main(argv):
    if len(argv) != 1:
        print("usage: records_without_declarations_test.py CMAKE", file=sys.stderr)
        return 2
    failures = 0
    with tempfile.TemporaryDirectory() as temporary:
        root = Path(temporary)
        results = [(name, run_case(argv[0], root, name, header, want_copy, want_error))
                   for name, header, want_copy, want_error in CASES]
        results.append(("a copy rewritten only when it differs", unchanged_copy_keeps_its_time(argv[0], root)))
        results.append(("yav's records", yav_records_lose_every_declaration(argv[0], root)))
        for name, fault in results:
            print(f"{'FAIL' if fault else 'ok  '} {name}" + (f": {fault}" if fault else ""))
            failures += fault is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
