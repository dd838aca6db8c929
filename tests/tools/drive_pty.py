"""drive_pty.py SHELL MARKER -- COMMAND...: the pseudo-terminal for zsh,
elvish and an interactive bash in the completion test. Once the prompt
shows, each stdin line is typed as it stands (lines end with a newline, or
each with a NUL when any does, so that a line may type a newline; the end
itself is not typed) and the output read up to the next MARKER. Prints a
line for each: the words the shell listed, a tab, and the command line it
had; then <done>. Elvish types nothing: its rc prints <R>answer</R> lines,
then MARKER."""

import re
import sys

sys.dont_write_bytecode = True  # the tree stays as it was
from pty_terminal import Terminal, typed_lines  # noqa: E402

shell, marker = sys.argv[1], sys.argv[2].encode()
command = sys.argv[sys.argv.index("--") + 1:]
typed = typed_lines(sys.stdin.read())
terminal = Terminal(command)


def clean(raw):
    text = raw.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07]*\x07|\x1b[()][A-Z0-9]|\x1b[=>]", "", text)
    return re.sub(r"[\r\x07]", "", text)


def listed(chunk):
    if shell == "zsh":
        # list-colors puts markers around each match; a type mark ("/") follows.
        # A group's heading, where a session formats them, is "[heading]".
        return ["[" + g + "]" for g in re.findall(r"<G>(.*?)</G>", chunk)] + [
            m[0] + m[1] for m in re.findall(r"<LC><[A-Z]{2}><RC>(.*?)<EC>(?:<LC>0<RC>([/@*|=])<EC>)?", chunk)]
    # bash lists between the typed line and the prompt it shows again.
    return " ".join(re.findall(r"\n((?:[^\n<]*\n)+)<PROMPT>", chunk)).split()


answers = []
done = False
if shell == "elvish":
    done = terminal.read_until(marker)
    answers = [(r, "") for r in re.findall(r"<R>(.*?)</R>", clean(terminal.out))]
elif terminal.read_until(b"<PROMPT>"):
    for n, keys in enumerate(typed, 1):
        start = len(terminal.out)
        terminal.type(keys)
        if not terminal.read_until(marker, n):
            break
        chunk, _, line = clean(terminal.out[start:]).partition("<END>")
        answers.append((" ".join(listed(chunk)), line.partition("</END>")[0]))
    done = len(answers) == len(typed)
terminal.close()
for words, line in answers:
    print(words + "\t" + line)
if done:
    print("<done>")
else:
    sys.stderr.write(shell + " stopped answering; its terminal showed:\n" + clean(terminal.out)[-2000:] + "\n")
