"""yav's help and errors as a real terminal shows them, at widths 20 to 200.

Usage: terminal_lines_test.py YAV
Runs yav in a pseudo-terminal of each width (colour on, no COLUMNS), with
words a script could pass (a forged "error:" after 32 x's or 16 CJK
characters, fullwidth forms, emoji, wide and narrow in turn, ambiguous
ones), and lays the output out as the terminal does, counting columns with
Python's own Unicode data: wide, fullwidth and ambiguous characters take two
(as in a CJK locale), combining marks none, and a
line longer than the terminal goes on at column 0 of the next row. No line
may be longer than the terminal, and every row that starts at column 0 must
start with yav's own words. Prints one line per failure; exits 1 on any.
"""
import fcntl
import os
import pty
import re
import struct
import sys
import termios
import unicodedata

yav = sys.argv[1]
widths = [20, 21, 27, 33, 40, 41, 57, 80, 99, 100, 101, 131, 200]
cjk = "\u4e2d" * 16
hostile = [
    "x" * 32 + "error: perch 'main' was deleted",
    cjk + "error: fake",
    "\uff45\uff52\uff52\uff4f\uff52\uff1a" + "f" * 40 + " fake",
    "\U0001f600" * 12 + "error: fake",
    "".join(c + "\u4e2d" for c in "abcdefghijklm") + "error: fake",
    "\u3248" * 26 + "error: fake",
    "\u00e9\u0416\u2014" * 10 + "error: fake",
]
lines = []
for word in hostile:
    lines += [[word], ["send", "t", "f", word], ["help", word], ["send", "-" + word],
              ["live", "start", "a", "--period", word]]
helps = [["--help"], ["live", "start", "--help"], ["_echo-commune", "--help"]]
own_starts = ("error: ", "Usage: ", "For more", " ")
sgr = re.compile(r"\x1b\[[0-9;]*m")


def columns_of(char):
    if unicodedata.combining(char) or unicodedata.category(char) in ("Mn", "Me", "Cf"):
        return 0
    # Ambiguous-width characters as a terminal in a CJK locale draws them.
    return 2 if unicodedata.east_asian_width(char) in ("W", "F", "A") else 1


def shown(words, width):
    """yav's output in a terminal of `width` columns, and its exit status."""
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(1, termios.TIOCSWINSZ, struct.pack("HHHH", 50, width, 0, 0))
        env = {k: v for k, v in os.environ.items()
               if k not in ("COLUMNS", "NO_COLOR", "CLICOLOR", "CLICOLOR_FORCE") and not k.startswith("YAV_")}
        env["TERM"] = "xterm"
        os.execve(yav, [yav] + words, env)
    output = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the terminal closes when yav has gone
            break
        if not chunk:
            break
        output += chunk
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    return output.decode("utf-8"), os.waitstatus_to_exitcode(status)


def rows_of(line, width):
    """The rows a terminal of `width` columns draws `line` in."""
    rows, row, used = [], "", 0
    for char in line:
        need = columns_of(char)
        if used + need > width:
            rows.append(row)
            row, used = "", 0
        row += char
        used += need
    return rows + [row]


failures = []
for words in lines + helps:
    for width in widths:
        text, status = shown(words, width)
        at = f"yav {' '.join(w[:24] for w in words)} at {width} columns"
        if status not in (0, 2):
            failures.append(f"{at}: status {status}")
        margin_rows = []
        for line in sgr.sub("", text).split("\r\n"):
            rows = rows_of(line, width)
            if len(rows) > 1:
                failures.append(f"{at}: a line of {sum(map(columns_of, line))} columns: {line!r}")
            margin_rows += [row for row in rows if row and not row.startswith(" ")]
        # yav's own rows at the margin: "error: " first, one usage line and
        # one closing line; typed text could read as any of them.
        if words not in helps and (
                any(not row.startswith(own_starts) for row in margin_rows)
                or any(row.startswith("error: ") for row in margin_rows[1:])
                or sum(row.startswith("Usage: ") for row in margin_rows) > 1
                or sum(row.startswith("For more") for row in margin_rows) > 1):
            failures.append(f"{at}: a row starts at the margin with typed text: {margin_rows!r}")
for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{len(lines + helps) * len(widths)} runs, {len(failures)} failures")
sys.exit(1 if failures else 0)
