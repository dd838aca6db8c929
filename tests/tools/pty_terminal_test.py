#!/usr/bin/env python3
"""The pseudo-terminal the shell tests and bench/tab_cost_pty.py type into:
typing that outgrows the terminal's buffers goes on while the program
answers (a long paste into a shell that draws as it reads), and a program
that asks where the cursor is gets an answer.
Usage: pty_terminal_test.py (exit 0 when every case holds)
"""

import sys
import threading

sys.dont_write_bytecode = True  # the tree stays as it was
from pty_terminal import Terminal  # noqa: E402

failures = []

# cat echoes every line back, and the terminal echoes every key: 200 KB
# typed in one call fills the buffers both ways unless the typing reads too.
lines = b"".join(b"line %03d %s\n" % (n, b"x" * 1000) for n in range(200)) + b"END-OF-INPUT\n"
terminal = Terminal(["cat"])
typed = threading.Thread(target=terminal.type, args=(lines.decode(),), daemon=True)
typed.start()
typed.join(terminal.limit)
if typed.is_alive():
    failures.append("typing 200 KB into cat stalled")
# The typed line echoed, then cat's copy of it.
elif not terminal.read_until(b"END-OF-INPUT", 2):
    failures.append("cat did not give back all that was typed: %r" % bytes(terminal.out[-200:]))
elif terminal.out.count(b"line 199 ") != 2:
    failures.append("the last long line shows %d times, not twice" % terminal.out.count(b"line 199 "))
terminal.close()

# Asked where its cursor is, the program is answered, and goes on.
ask = ("import os, tty; tty.setraw(0); os.write(1, b'\\x1b[6n'); answer = os.read(0, 32);"
       "os.write(1, b'answered ' + answer.replace(b'\\x1b', b'ESC') + b'.')")
terminal = Terminal([sys.executable, "-c", ask])
if not terminal.read_until(b"."):
    failures.append("a program that asks where the cursor is got no answer: %r" % bytes(terminal.out))
elif b"answered ESC[1;1R." not in terminal.out:
    failures.append("the answer to where the cursor is was: %r" % bytes(terminal.out))
terminal.close()

for failure in failures:
    print("FAIL:", failure)
print(f"2 cases, {len(failures)} failures")
sys.exit(1 if failures else 0)
