"""type_pty.py -- COMMAND...: each stdin line is typed as it stands once the
shell's prompt is up. The prompt of the shell's Nth line holds the Nth
capital three times ("<AAA>", "<BBB>"), which each shell of the completion
test sets up. Exits 1, showing the terminal, when the shell stops answering."""

import sys

sys.dont_write_bytecode = True  # the tree stays as it was
from pty_terminal import Terminal  # noqa: E402

command = sys.argv[sys.argv.index("--") + 1:]
typed = sys.stdin.read().split("\n")[:-1]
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
if not done:
    sys.stderr.write("%s stopped answering; its terminal showed:\n%s\n" %
                     (command[0], terminal.out.decode("utf-8", "replace")[-2000:]))
    sys.exit(1)
