#!/usr/bin/env python3
"""A unit reads records.hpp, with its declarations, only when it reads
cli/declare.hpp too; every other unit reads the build's copy without them,
so a change to a help text compiles none of those again.

Reads what each unit of a built tree included, as Ninja recorded it.
Usage: record_readers_test.py NINJA BUILD_DIR (exit 0 when every unit holds)
"""

import subprocess
import sys


def units(ninja, build):
    """Each unit's object and the files it included."""
    listing = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True, check=True)
    found = {}
    current = None
    for line in listing.stdout.splitlines():
        if line and not line.startswith(" "):
            current = found.setdefault(line.split(":")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: record_readers_test.py NINJA BUILD_DIR", file=sys.stderr)
        return 2
    faults = []
    copy_readers = []
    for unit, files in sorted(units(argv[0], argv[1]).items()):
        reads = {name for name in ("cli/records.hpp", "cli/declare.hpp", "cli/records_without_declarations.hpp")
                 if any(path.endswith("/" + name) for path in files)}
        if "cli/records.hpp" in reads and "cli/declare.hpp" not in reads:
            faults.append(f"{unit} reads records.hpp but no declaration: it should include yav/cli/record_types.hpp, "
                          "and its target link yav_cli_declarations only when a unit of it reads them")
        if "cli/records_without_declarations.hpp" in reads:
            copy_readers.append(unit)
    # The one unit every build has that only uses the records.
    if not any(unit.endswith("/yav.dir/main.cpp.o") for unit in copy_readers):
        faults.append(f"yav's main.cpp does not read the copy without the declarations; readers: {copy_readers}")
    for fault in faults:
        print(f"FAIL {fault}")
    print(f"{len(copy_readers)} units read the records without their declarations")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
