#!/usr/bin/env python3
"""Runs clang-tidy over source files, some at a time, and skips a file it
has already found clean in exactly the same form.

What clang-tidy reports on a file follows from four things only: the text
the compiler reads (the file with every header, as the preprocessor gives
it), the command that compiles it, the configuration, and clang-tidy itself.
Their hash names a clean result in the cache, as ccache names an object. A
file with findings is never remembered, so every run shows every finding.
The clone's own path is left out of the hash, so clones in other places
share the cache.

The files the cache does not know are analysed longest first, by the time
each took last, so that the two cores finish together.

Usage: tools/tidy/run.py BUILD_DIR FILE... (exit 1 on any finding)
Environment: CLANG_TIDY, CLANG (the preprocessor of the same version),
YAV_TIDY_CACHE (the cache directory; "off" analyses every file).
"""

import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time
from pathlib import Path

CLANG_TIDY = os.environ.get("CLANG_TIDY", "clang-tidy-14")
CLANG = os.environ.get("CLANG", "clang++-14")
# The build's flags are GCC's; clang skips the ones it does not know.
EXTRA_ARGS = ["-Wno-unknown-warning-option"]
# Entries not used for this long are removed.
MAX_AGE_SECONDS = 30 * 24 * 3600
ROOT = Path(__file__).resolve().parents[2]
# Dependency files belong to the build: preprocessing must not rewrite them.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def cache_dir():
    setting = os.environ.get("YAV_TIDY_CACHE")
    if setting == "off":
        return None
    if setting:
        return Path(setting)
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "yav-clang-tidy"


def tool_identity():
    """clang-tidy's version and the bytes of the tool that runs."""
    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
    binary = Path(subprocess.run(["which", CLANG_TIDY], capture_output=True, check=True).stdout.decode().strip())
    return version + hashlib.sha256(binary.resolve().read_bytes()).digest()


def configuration(source):
    """Every .clang-tidy from the file's folder up to the root, and the style."""
    text = [(ROOT / ".clang-format").read_bytes()]
    folder = source.parent
    while True:
        found = folder / ".clang-tidy"
        if found.exists():
            text.append(bytes(found) + b"\0" + found.read_bytes())
        if folder == ROOT or folder == folder.parent:
            return b"\0".join(text)
        folder = folder.parent


def preprocess_command(command):
    words = shlex.split(command)
    kept = [CLANG]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in DROPPED_WITH_VALUE:
            skip = True
        elif word not in DROPPED and not word.startswith(("-MF", "-MT", "-MQ")):
            kept.append(word)
    return kept + EXTRA_ARGS + ["-E", "-o", "-"]


def file_key(source, entry, common):
    """The hash of what the file's findings depend on, or None when the file
    cannot be preprocessed (clang-tidy then says why)."""
    done = subprocess.run(preprocess_command(entry["command"]), cwd=entry["directory"], capture_output=True)
    if done.returncode != 0:
        return None
    root = str(ROOT).encode()
    digest = hashlib.sha256(common)
    digest.update(configuration(source).replace(root, b"<root>"))
    digest.update(entry["command"].encode().replace(root, b"<root>"))
    digest.update(b"\0")
    digest.update(done.stdout.replace(root, b"<root>"))
    return digest.hexdigest()


def analyse(build, source):
    started = time.monotonic()
    extra = [f"--extra-arg={arg}" for arg in EXTRA_ARGS]
    done = subprocess.run([CLANG_TIDY, "-p", str(build), "--quiet", *extra, source], capture_output=True)
    return done.returncode == 0, done.stdout + done.stderr, time.monotonic() - started


def write_atomically(path, text):
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False) as out:
        out.write(text)
    os.replace(out.name, path)


def forget_old(clean):
    now = time.time()
    for entry in clean.iterdir():
        if now - entry.stat().st_mtime > MAX_AGE_SECONDS:
            entry.unlink(missing_ok=True)


def main(argv):
    if len(argv) < 2:
        print("usage: run.py BUILD_DIR FILE...", file=sys.stderr)
        return 2
    build = Path(argv[0]).resolve()
    sources = argv[1:]
    entries = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        entries[str(Path(entry["directory"], entry["file"]).resolve())] = entry

    cache = cache_dir()
    clean = cache / "clean" if cache else None
    durations_file = cache / "durations.json" if cache else None
    durations = {}
    if cache:
        clean.mkdir(parents=True, exist_ok=True)
        forget_old(clean)
        if durations_file.exists():
            durations = json.loads(durations_file.read_text())

    jobs = os.cpu_count() or 2
    keys = {}
    if cache:
        common = tool_identity() + b"\0" + " ".join(EXTRA_ARGS).encode() + b"\0"

        def key_of(source):
            path = Path(source).resolve()
            entry = entries.get(str(path))
            return file_key(path, entry, common) if entry else None

        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            keys = dict(zip(sources, pool.map(key_of, sources)))

    to_analyse = []
    for source in sources:
        key = keys.get(source)
        if key and (clean / key).exists():
            (clean / key).touch()
        else:
            to_analyse.append(source)
    # Unknown files count as the longest.
    to_analyse.sort(key=lambda source: -durations.get(source, float("inf")))
    print(f"tidy: {len(sources) - len(to_analyse)} of {len(sources)} files unchanged since found clean", flush=True)

    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = {pool.submit(analyse, build, source): source for source in to_analyse}
        for future in concurrent.futures.as_completed(results):
            source = results[future]
            passed, output, seconds = future.result()
            durations[source] = round(seconds, 1)
            if not passed:
                # Only a failure's output is news: a clean file says no
                # more than how many warnings outside the tree it muted.
                sys.stdout.write(output.decode(errors="replace"))
                sys.stdout.flush()
                failed.append(source)
            elif keys.get(source):
                (clean / keys[source]).touch()

    if cache:
        write_atomically(durations_file, json.dumps(durations, indent=1, sort_keys=True))
    if failed:
        print(f"tidy: findings in {', '.join(sorted(failed))}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
