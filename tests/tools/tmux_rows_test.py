"""yav's errors as tmux draws them: words a script could pass, of each class
a terminal counts columns differently for, then a newline and a forged
"error: fake". At every width from 20 to 101 for the circled numbers on
black squares (U+3248 to U+324F, which glibc's wcwidth, and so tmux, draws
two wide), and at widths from 20 to 200 for the rest, no line may be wider
than the terminal (tmux would wrap it, which `capture-pane -J` undoes) and
no row at the margin may start with passed text.

Usage: tmux_rows_test.py YAV. Prints one line per failure; exits 1 on any.
A read gives up after 60 seconds times YAV_TEST_TIME_FACTOR (1 by default).
"""
import os
import shlex
import subprocess
import sys
import tempfile
import time

yav = os.path.realpath(sys.argv[1])
limit = 60 * float(os.environ.get("YAV_TEST_TIME_FACTOR", "1"))
socket = f"yav-rows-{os.getpid()}"
forged = "\nerror: fake"
classes = {
    "the eight": "\u3248\u3249\u324a\u324b\u324c\u324d\u324e\u324f" * 4,
    "wide": "\u4e2d" * 26,
    "ambiguous": "\u00e9\u03b1\u0416\u2014\u2500" * 6,
    "emoji sequences": "\U0001f468\u200d\U0001f469\u200d\U0001f467\U0001f1eb\U0001f1f7" * 6,
    "combining marks": "e\u0301a\u0308" * 12,
    "tabs": "a\tb" * 12,
}
widths = [20, 21, 27, 33, 40, 41, 57, 80, 99, 100, 101, 131, 200]
own_starts = ("error: ", "Usage: ", "For more", " ")


def tmux(*args):
    return subprocess.run(["tmux", "-u", "-L", socket, "-f", "/dev/null", *args], capture_output=True,
                          text=True, check=True).stdout


def drawn(words, width, folder, run):
    """The rows tmux draws yav's output in at `width` columns, and the lines
    they are once tmux's own wrapping is undone; None when yav did not end."""
    script = os.path.join(folder, "case.sh")
    end = f"<END {run}>"
    with open(script, "w", encoding="utf-8") as out:
        # The pane takes its new width from tmux on its own time: yav runs
        # once its terminal says that width.
        out.write(f"until [ \"$(stty size | cut -d' ' -f2)\" = {width} ]; do sleep 0.01; done\n")
        out.write(shlex.join([yav, *words]) + " 2>&1\n" + f"printf '\\n%s' {shlex.quote(end)}\nexec sleep 600\n")
    tmux("resize-window", "-t", "rows", "-x", str(width), "-y", "80")
    tmux("clear-history", "-t", "rows")
    tmux("respawn-pane", "-k", "-t", "rows", "sh " + shlex.quote(script))

    # From the start of the pane's history: the rows scrolled out of sight too.
    def lines(*flags):
        kept = tmux("capture-pane", "-p", "-S", "-", *flags, "-t", "rows").split("\n")
        ends = [i for i, line in enumerate(kept) if line.startswith(end)]
        if not ends:
            return None
        rows = [line.rstrip() for line in kept[:ends[0]]]
        while rows and not rows[-1]:
            rows.pop()
        while rows and not rows[0]:
            rows.pop(0)
        return rows

    deadline = time.monotonic() + limit
    while (rows := lines()) is None:
        if time.monotonic() > deadline:
            return None, None
        time.sleep(0.005)
    return rows, lines("-J")


failures = []
runs = 0
env = dict(os.environ, LANG="C.UTF-8", TERM="xterm")
env.pop("COLUMNS", None)
os.environ.update(env)
with tempfile.TemporaryDirectory() as folder:
    tmux("new-session", "-d", "-s", "rows", "-x", "200", "-y", "80", "sleep 600")
    try:
        for name, piece in classes.items():
            word = piece + forged
            for width in range(20, 102) if name == "the eight" else widths:
                for words in (["send", "t", "f", word], [word]):
                    runs += 1
                    rows, joined = drawn(words, width, folder, runs)
                    at = f"{name}, yav {'send t f ' if len(words) > 1 else ''}WORD at {width} columns"
                    if rows is None:
                        failures.append(f"{at}: yav did not end")
                        continue
                    if rows != joined:
                        failures.append(f"{at}: tmux wrapped a line: {rows!r} joined {joined!r}")
                    margin = [row for row in rows if row and not row.startswith(" ")]
                    if (any(not row.startswith(own_starts) for row in margin)
                            or any(row.startswith("error: ") for row in margin[1:])):
                        failures.append(f"{at}: a row at the margin holds passed text: {margin!r}")
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)
for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{runs} runs in tmux, {len(failures)} failures")
sys.exit(1 if failures else 0)
