"""type_pty.py [--screen FILE] -- COMMAND...: each stdin line is typed as it
stands once the shell's prompt is up; lines end with a newline, or each with
a NUL when any does, so that a line may type a newline. The prompt of the
shell's Nth line holds the Nth capital three times ("<AAA>", "<BBB>"), which
each shell of the completion test sets up. With --screen, everything the
shell wrote to its terminal is saved in FILE. Exits 1, showing the terminal,
when the shell stops answering."""

import sys

sys.dont_write_bytecode = True  # the tree stays as it was
from pty_terminal import Terminal, typed_lines  # noqa: E402

options = sys.argv[1:sys.argv.index("--")]
command = sys.argv[sys.argv.index("--") + 1:]
screen = options[options.index("--screen") + 1] if "--screen" in options else None
typed = typed_lines(sys.stdin.read())
terminal = Terminal(command)


def prompt_shown(number):
    return terminal.read_until((chr(64 + number) * 3).encode())


done = prompt_shown(1)
for number, keys in enumerate(typed, 2):
    if not done:
        break
    terminal.type(keys)
    done = prompt_shown(number)
terminal.close()
if screen is not None:
    with open(screen, "wb") as out:
        out.write(terminal.out)
if not done:
    sys.stderr.write("%s stopped answering; its terminal showed:\n%s\n" %
                     (command[0], terminal.out.decode("utf-8", "replace")[-2000:]))
    sys.exit(1)
