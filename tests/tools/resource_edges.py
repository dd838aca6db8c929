"""yav at the edges of its resources, where the shell alone cannot put it.

Usage: resource_edges.py YAV. Prints one line per failure; exits 1 on any.
"""
import fcntl
import os
import resource
import struct
import subprocess
import sys
import termios
import time


def unread_bytes(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]


def mapped_size(path):
    """What the program's loadable segments take in memory, from its ELF
    program headers: its file also holds what is never loaded, such as the
    debug information of a RelWithDebInfo build, ten times the code. The
    file's size where the program is not ELF."""
    with open(path, "rb") as program:
        head = program.read(64)
        if head[:4] != b"\x7fELF" or head[4] not in (1, 2):
            return os.path.getsize(path)
        order = "<" if head[5] == 1 else ">"
        # ELF32 or ELF64: where the header keeps the program headers, and
        # where each keeps its type and its size in memory.
        word, phoff_at, count_at, memsz_at = ("I", 28, 42, 20) if head[4] == 1 else ("Q", 32, 54, 40)
        (phoff,) = struct.unpack_from(order + word, head, phoff_at)
        entry_size, entries = struct.unpack_from(order + "HH", head, count_at)
        program.seek(phoff)
        table = program.read(entry_size * entries)
    total = 0
    for at in range(0, entry_size * entries, entry_size):
        (kind,) = struct.unpack_from(order + "I", table, at)
        if kind == 1:  # PT_LOAD
            total += struct.unpack_from(order + word, table, at + memsz_at)[0]
    return total


yav = sys.argv[1]
failures = []
# Some 1.7 MB of words: a record large enough to need memory and to overflow a pipe.
words = ["live", "amend-signoff", "q"] + ["a" * 120000] * 14
expected = subprocess.run([yav] + words, capture_output=True, check=True).stdout

# Running out of memory is not a usage error: under any limit low enough to
# stop yav, it says so in one line and exits 1; given room it answers. The
# limits start where the C library can start the program at all: the
# program's loaded segments, the words on its stack, and half a megabyte for
# the C library's own start (below that it fails before any code of yav's
# runs, for any program of that size), and go on for some 8 MB beyond.
out_of_memory = 0
floor_kb = (mapped_size(yav) + sum(len(word) + 1 for word in words)) // 1024 + 512
for limit_kb in range(floor_kb, floor_kb + 8750, 750):
    def limit(kb=limit_kb):
        resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
    run = subprocess.run([yav] + words, preexec_fn=limit, capture_output=True)
    if run.returncode == 127 and b"error while loading shared libraries" in run.stderr:
        continue  # a dynamic yav: below what its libraries need, the loader fails before yav runs
    if run.returncode == 1 and run.stderr == b"yav: out of memory\n" and run.stdout == b"":
        out_of_memory += 1
    elif run.returncode != 0 or run.stdout != expected:
        failures.append(f"limit {limit_kb} KB: status {run.returncode}, stderr {run.stderr[:80]!r}")
if out_of_memory == 0:
    failures.append("no memory limit made yav run out of memory: the check above proved nothing")

# A standard output its parent left non-blocking, read slowly: yav waits for
# room rather than failing with EAGAIN, and every byte arrives.
read_end, write_end = os.pipe()
fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
child = subprocess.Popen([yav] + words, stdout=write_end, stderr=subprocess.PIPE)
os.close(write_end)
# Nobody reads until the pipe is full (or yav has ended), so yav must meet
# a full non-blocking pipe.
capacity = fcntl.fcntl(read_end, fcntl.F_GETPIPE_SZ)
while child.poll() is None and unread_bytes(read_end) < capacity:
    time.sleep(0.01)
received = bytearray()
while chunk := os.read(read_end, 65536):
    received += chunk
    time.sleep(0.01)
status = child.wait()
stderr = child.stderr.read()
if status != 0 or bytes(received) != expected or stderr:
    failures.append(f"non-blocking stdout: status {status}, {len(received)} of {len(expected)} bytes, "
                    f"stderr {stderr[:80]!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
