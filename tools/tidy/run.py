#!/usr/bin/env python3
"""Runs clang-tidy over source files, as many at a time as there are cores,
and skips a file it has already found clean in exactly the same form.

What clang-tidy reports on a file follows from: the bytes of the file and of
every header it includes (comments, NOLINT marks and macros included), the
commands that compile it, the configuration files, clang-tidy with the
libraries it loads, and how this script calls it. Their hash names a clean
result in the cache. Each run asks clang for the list of headers (`-M`, a
fraction of a second a file) and reads them; it analyses only the files
whose hash it has not seen clean. A file with findings is never
remembered, so every run shows every finding. The clone's own path is left
out of the hash, so clones in other places share the cache.

The files the cache does not know are analysed longest first, by the time
each took last, so that the cores finish together.

Usage: tools/tidy/run.py BUILD_DIR FILE... (exit 1 on any finding)
Environment: CLANG_TIDY, CLANG (the compiler of the same version, which
lists a file's headers), YAV_TIDY_CACHE (the cache directory; "off"
analyses every file).
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The build's flags are GCC's; clang skips the ones it does not know.
EXTRA_ARGS = ["-Wno-unknown-warning-option"]
# Entries not used for this long are removed.
MAX_AGE_SECONDS = 30 * 24 * 3600
ROOT = Path(__file__).resolve().parents[2]
# Listing the headers must not touch the build's own outputs.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def clang_tidy():
    return os.environ.get("CLANG_TIDY", "clang-tidy-14")


def clang():
    return os.environ.get("CLANG", "clang++-14")


def cache_dir():
    setting = os.environ.get("YAV_TIDY_CACHE")
    if setting == "off":
        return None
    if setting:
        return Path(setting)
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "yav-clang-tidy"


def tool_identity():
    """clang-tidy's version, its bytes, and the libraries it loads (by path,
    size and time: a package update replaces them)."""
    version = subprocess.run([clang_tidy(), "--version"], capture_output=True, check=True).stdout
    executable = Path(shutil.which(clang_tidy())).resolve()
    program = executable.read_bytes()
    identity = [version, hashlib.sha256(program).digest()]
    linked = ""
    if program[:4] == b"\x7fELF":  # a script loads no libraries
        linked = subprocess.run(["ldd", str(executable)], capture_output=True).stdout.decode()
    for library in sorted(re.findall(r"=> (/\S+)", linked)):
        status = Path(library).resolve().stat()
        identity.append(f"{library} {status.st_size} {status.st_mtime_ns}".encode())
    return b"\0".join(identity)


def configuration(source):
    """Every .clang-tidy from the file's folder up to the root, and the style."""
    text = [(ROOT / ".clang-format").read_bytes()]
    folder = source.parent
    while True:
        found = folder / ".clang-tidy"
        if found.exists():
            text.append(bytes(found) + b"\0" + found.read_bytes())
        if folder in (ROOT, folder.parent):
            return b"\0".join(text)
        folder = folder.parent


def command_of(entry):
    return entry["command"] if "command" in entry else shlex.join(entry["arguments"])


def dependency_command(command):
    """The compile command turned into one that lists the file's headers."""
    kept = [clang()]
    skip = False
    for word in shlex.split(command)[1:]:
        if skip:
            skip = False
        elif word in DROPPED_WITH_VALUE:
            skip = True
        elif word not in DROPPED and not word.startswith(("-MF", "-MT", "-MQ")):
            kept.append(word)
    return kept + EXTRA_ARGS + ["-M"]


def inputs_of(entry):
    """Every file the compile reads, the source first; None when clang
    cannot list them (clang-tidy then says why)."""
    done = subprocess.run(dependency_command(command_of(entry)), cwd=entry["directory"], capture_output=True)
    if done.returncode != 0:
        return None
    rule = done.stdout.decode(errors="surrogateescape").replace("\\\n", " ")
    listed = rule.split(": ", 1)[1]
    # Make's escapes: a space as "\ ", a hash as "\#", a dollar as "$$".
    words = re.split(r"(?<!\\)\s+", listed)
    unescaped = (re.sub(r"\\([ #])", r"\1", word).replace("$$", "$") for word in words if word)
    return [Path(entry["directory"], word) for word in unescaped]


def file_key(source, entries, common):
    """The hash of everything the file's findings depend on, or None when it
    cannot be made (the file is then analysed, and clang-tidy says why)."""
    root = str(ROOT).encode()
    digest = hashlib.sha256(common)
    try:
        digest.update(configuration(source).replace(root, b"<root>"))
        for entry in sorted(entries, key=command_of):
            inputs = inputs_of(entry)
            if inputs is None:
                return None
            digest.update(b"\0command\0" + command_of(entry).encode().replace(root, b"<root>"))
            for path in inputs:
                digest.update(b"\0file\0" + str(path).encode(errors="surrogateescape").replace(root, b"<root>"))
                digest.update(b"\0" + path.read_bytes())
    except OSError:
        return None
    return digest.hexdigest()


def analyse(build, source):
    started = time.monotonic()
    extra = [f"--extra-arg={arg}" for arg in EXTRA_ARGS]
    done = subprocess.run([clang_tidy(), "-p", str(build), "--quiet", *extra, source], capture_output=True)
    return done.returncode == 0, done.stdout + done.stderr, time.monotonic() - started


def write_atomically(path, text):
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False) as out:
        out.write(text)
    os.replace(out.name, path)


def forget_old(clean):
    now = time.time()
    for entry in clean.iterdir():
        # Another run may remove the same entry first.
        try:
            if now - entry.stat().st_mtime > MAX_AGE_SECONDS:
                entry.unlink(missing_ok=True)
        except FileNotFoundError:
            pass


def main(argv):
    if len(argv) < 2:
        print("usage: run.py BUILD_DIR FILE...", file=sys.stderr)
        return 2
    build = Path(argv[0]).resolve()
    sources = argv[1:]
    # clang-tidy analyses a file once for each command that compiles it.
    entries = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        entries.setdefault(str(Path(entry["directory"], entry["file"]).resolve()), []).append(entry)

    cache = cache_dir()
    clean = cache / "clean" if cache else None
    durations_file = cache / "durations.json" if cache else None
    durations = {}
    if cache:
        clean.mkdir(parents=True, exist_ok=True)
        forget_old(clean)
        if durations_file.exists():
            durations = json.loads(durations_file.read_text())

    jobs = len(os.sched_getaffinity(0))
    common = tool_identity() + b"\0" + Path(__file__).read_bytes() + b"\0" if cache else b""

    def key_of(source):
        path = Path(source).resolve()
        return file_key(path, entries[str(path)], common) if cache and str(path) in entries else None

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        keys = dict(zip(sources, pool.map(key_of, sources)))

    to_analyse = []
    for source in sources:
        key = keys[source]
        if key and (clean / key).exists():
            (clean / key).touch()
        else:
            to_analyse.append(source)
    # Unknown files count as the longest.
    to_analyse.sort(key=lambda source: -durations.get(source, float("inf")))
    print(f"tidy: {len(sources) - len(to_analyse)} of {len(sources)} files unchanged since found clean", flush=True)

    def analyse_and_remember(source):
        passed, output, seconds = analyse(build, source)
        # Remembered only if the file did not change while it was analysed.
        if passed and keys[source] and key_of(source) == keys[source]:
            (clean / keys[source]).touch()
        return passed, output, seconds

    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = {pool.submit(analyse_and_remember, source): source for source in to_analyse}
        for done, future in enumerate(concurrent.futures.as_completed(results), 1):
            source = results[future]
            passed, output, seconds = future.result()
            durations[source] = round(seconds, 1)
            # A line a file: a cold run takes many minutes.
            print(f"tidy: [{done}/{len(to_analyse)}] {source}: {'clean' if passed else 'findings'} in {seconds:.1f} s",
                  flush=True)
            if not passed:
                # Only a failure's output is news: a clean file says no
                # more than how many warnings outside the tree it muted.
                sys.stdout.write(output.decode(errors="replace"))
                sys.stdout.flush()
                failed.append(source)

    if cache:
        write_atomically(durations_file, json.dumps(durations, indent=1, sort_keys=True))
    if failed:
        print(f"tidy: findings in {', '.join(sorted(failed))}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
