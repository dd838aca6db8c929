#!/usr/bin/env python3
"""What a TAB costs after a long pasted message, as a user meets it: each
shell runs interactively in a pseudo-terminal, a line `yav send t f
<message> ` is pasted into it (as a bracketed paste where the shell asks for
one), and then TAB and a key are typed. A time runs from the moment the keys
are written until the shell has drawn what they do: the paste until its last
character shows, the TAB until the key typed after it shows, and a key alone
until it shows. Nothing waits a fixed time.

Each shell is measured in two sessions side by side, in alternating rounds
so that the machine's load falls on both alike: one with yav's completion
registered as the README says, and one with none, where the same TAB is the
shell's own (its default completion: file names, and in bash the loader of
bash-completion). `--trivial` adds a third, with a completer for yav that
offers nothing, which is what any completer at all costs in that shell.

The messages: one word, or words of four letters, of each length given. A
TAB is the same in every session: the word under the cursor is empty, and
neither yav nor the shell has anything to offer (the sessions start in an
empty folder). A step that takes longer than the ceiling is shown as such,
and that session's later rounds of that message are left out; a message
whose rounds have taken longer than the budget gets no more once three are
done. `--unbracketed` writes the line as typed keys instead of a paste.

Prints a line for each shell and message as it is measured, then the table
as PERFORMANCE.md shows it: each figure the median of its rounds in
milliseconds, with the lowest and highest round after it (the difference is
the median of each round's difference, and a key alone is counted in every
session), under the command that ran, the machine's processors and its load
average before and after.

Run after the README's build: bench/tab_cost_pty.py [--yav build/yav]
  [--rounds 7] [--shells bash,zsh,fish,elvish,nushell]
  [--lengths 16000,100000] [--forms word,words] [--trivial] [--unbracketed]
  [--ceiling 60] [--budget 150]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # the tree stays as it was
sys.path.insert(0, str(ROOT / "tests" / "tools"))
from pty_terminal import Terminal  # noqa: E402

NUSHELL = ROOT / "tools/nushell/node_modules/@nushell/linux-x64/bin/nu"
PROMPT = b"<P>"
# The message ends in END; the TAB is followed by AFTER_TAB, and a key alone
# is KEY. CLEARED is typed once the line is cleared, and deleted again.
END, AFTER_TAB, KEY, CLEARED = b"Q", b"Z", b"J", b"V"
# Where a byte that looks like a marker is part of a control sequence.
IN_CONTROL = re.compile(rb"\x1b(?:\[[\x20-\x3f]*|[()#%]?|\][^\x07\x1b]*)\Z")


def script(yav, shell):
    """The completion script yav prints for SHELL."""
    return subprocess.run([yav], env={**os.environ, "YAV_COMPLETE": shell}, capture_output=True, text=True,
                          check=True).stdout


def shell_setup(shell, kind, yav, folder):
    """The command that starts SHELL with KIND's completion ("yav", "none"
    or "trivial"), its environment, the keys that clear its line, and
    whether it then shows a new prompt. Each session has a home of its own
    in FOLDER."""
    home = folder / "home"
    home.mkdir()
    environment = {"HOME": str(home)}
    if shell == "bash":
        # As Debian's ~/.bashrc loads bash-completion.
        rc = ["source /usr/share/bash-completion/bash_completion", "PS1='<P>'"]
        rc += {"yav": ["source <(YAV_COMPLETE=bash yav)"], "none": [],
               "trivial": ["_yav_offers_nothing() { :; }", "complete -F _yav_offers_nothing yav"]}[kind]
        (folder / "bashrc").write_text("\n".join(rc) + "\n")
        return ["bash", "--noprofile", "--rcfile", str(folder / "bashrc"), "-i"], environment, b"\x03", True
    if shell == "zsh":
        rc = [f"autoload -Uz compinit && compinit -u -d {folder}/zcompdump", "PS1='<P>'"]
        rc += {"yav": ["source <(YAV_COMPLETE=zsh yav)"], "none": [],
               "trivial": ["_yav_offers_nothing() { return 1 }", "compdef _yav_offers_nothing yav"]}[kind]
        (folder / ".zshenv").write_text("unsetopt global_rcs\n")
        (folder / ".zshrc").write_text("\n".join(rc) + "\n")
        environment["ZDOTDIR"] = str(folder)
        return ["zsh", "-i"], environment, b"\x03", True
    if shell == "fish":
        config = home / ".config" / "fish"
        (config / "completions").mkdir(parents=True)
        (config / "config.fish").write_text("function fish_prompt; echo -n '<P>'; end\nfunction fish_greeting; end\n")
        completion = {"yav": script(yav, "fish"), "none": None,
                      "trivial": "complete -c yav -f\n"}[kind]
        if completion is not None:
            (config / "completions" / "yav.fish").write_text(completion)
        return ["fish"], environment, b"\x03", False
    if shell == "elvish":
        rc = ["set edit:prompt = { put '<P>' }", "set edit:rprompt = { put '' }"]
        rc += {"yav": ["eval (env YAV_COMPLETE=elvish yav | slurp)"], "none": [],
               "trivial": ["set edit:completion:arg-completer[yav] = {|@words| }"]}[kind]
        (home / ".config" / "elvish").mkdir(parents=True)
        (home / ".config" / "elvish" / "rc.elv").write_text("\n".join(rc) + "\n")
        # Ctrl-U: elvish keeps a line through Ctrl-C.
        return ["elvish"], environment, b"\x15", False
    if shell == "nushell":
        config = home / ".config" / "nushell"
        autoload = home / ".local" / "share" / "nushell" / "vendor" / "autoload"
        config.mkdir(parents=True)
        autoload.mkdir(parents=True)
        (config / "config.nu").write_text("$env.config.show_banner = false\n$env.PROMPT_COMMAND = {|| '<P>' }\n"
                                          "$env.PROMPT_COMMAND_RIGHT = ''\n$env.PROMPT_INDICATOR = ''\n")
        completion = {"yav": script(yav, "nushell"), "none": None,
                      "trivial": "$env.config.completions.external.completer = {|spans| [] }\n"}[kind]
        if completion is not None:
            (autoload / "yav.nu").write_text(completion)
        return [str(NUSHELL)], environment, b"\x03", True
    raise ValueError(shell)


class Session:
    """An interactive shell in a pseudo-terminal, and how long each thing
    typed into it takes to show."""

    def __init__(self, shell, kind, yav, bin_folder, ceiling):
        self.kind = kind
        self.ceiling = ceiling
        self.folder = Path(tempfile.mkdtemp(prefix="tab_cost_pty."))
        command, environment, self.clear_keys, self.new_prompt = shell_setup(shell, kind, yav, self.folder)
        empty = self.folder / "empty"
        empty.mkdir()
        saved = dict(os.environ), os.getcwd()
        for name in ("ENV", "BASH_ENV", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                     "XDG_DATA_DIRS", "ZDOTDIR", "PROMPT_COMMAND"):
            os.environ.pop(name, None)
        os.environ.update(environment, PATH=f"{bin_folder}:{os.environ['PATH']}", TERM="xterm", LANG="C.UTF-8")
        os.chdir(empty)
        try:
            self.terminal = Terminal(command)
        finally:
            os.environ.clear()
            os.environ.update(saved[0])
            os.chdir(saved[1])
        self.seen_up_to = 0
        if not self.terminal.read_until(PROMPT):
            self.fail("showed no prompt")

    def fail(self, what):
        shown = self.terminal.out[-1500:].decode("utf-8", "replace")
        self.close()
        sys.exit(f"tab_cost_pty: {self.kind} session {what}; it showed:\n{shown}")

    def shows(self, marker):
        """Whether MARKER has been drawn, outside any control sequence, since
        the last call."""
        out = self.terminal.out
        at = out.find(marker, self.seen_up_to)
        while at >= 0 and IN_CONTROL.search(out, max(0, at - 4096), at):
            at = out.find(marker, at + 1)
        self.seen_up_to = len(out) if at < 0 else at + 1
        return at >= 0

    def time(self, keys, marker):
        """Seconds from typing KEYS until MARKER shows; None past the ceiling."""
        self.seen_up_to = len(self.terminal.out)
        start = time.monotonic()
        self.terminal.type(keys)
        if not self.terminal.wait(lambda: self.shows(marker), max(0.0, self.ceiling - (time.monotonic() - start))):
            return None
        return time.monotonic() - start

    def paste(self, line, unbracketed):
        out = self.terminal.out
        bracketed = not unbracketed and out.rfind(b"\x1b[?2004h") > out.rfind(b"\x1b[?2004l")
        return self.time(b"\x1b[200~" + line + b"\x1b[201~" if bracketed else line, END)

    def clear(self):
        # The new prompt first, where one comes: nushell loses keys typed
        # while it draws one (it waits for the terminal to say where the
        # cursor is).
        if self.new_prompt:
            if self.time(self.clear_keys, PROMPT) is None:
                self.fail("showed no prompt after its line was cleared")
        else:
            self.terminal.type(self.clear_keys)
        if self.time(CLEARED, CLEARED) is None:
            self.fail("did not clear its line")
        self.terminal.type(b"\x7f")

    def check_answers(self):
        """yav's completion answers in this session: `yav live sta` and a TAB
        draw the `rt` of `start`."""
        start = len(self.terminal.out)
        if self.time(b"yav live sta\t" + CLEARED, CLEARED) is None:
            self.fail("did not take `yav live sta` and a TAB")
        drawn = re.sub(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07]*\x07|\x1b[()][A-Z0-9]|\x1b[=>]", b"",
                       self.terminal.out[start:])
        if b"rt" not in drawn:
            self.fail("did not complete `yav live sta` to `yav live start`")
        self.clear()

    def close(self):
        self.terminal.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def message(length, form):
    """A message of about LENGTH characters whose last is END: one word, or
    words of four letters."""
    if form == "word":
        return b"x" * (length - 1) + END
    return b" ".join([b"xxxx"] * (length // 5))[:-1] + END


def ms(seconds):
    value = seconds * 1000
    return f"{value:.1f}" if abs(value) < 100 else f"{value:.0f}"


def shown_ms(value, ceiling):
    """The median in milliseconds with the spread of the rounds after it;
    past the ceiling; or a dash for what was not reached."""
    if value is OVER:
        return f"> {ceiling:g} s"
    if value is None:
        return "-"
    times = sorted(value)
    if len(times) == 1:
        return ms(times[0])
    return f"{ms(statistics.median(times))} ({ms(times[0])} to {ms(times[-1])})"


OVER = object()  # a step that took longer than the ceiling


def measure(shell, length, form, options, bin_folder):
    """Each session's steps, in seconds, every round's (OVER for a step past
    the ceiling, None for one not reached), and the paired differences of
    the TABs."""
    kinds = ["yav", "none"] + (["trivial"] if options.trivial else [])
    sessions = {kind: Session(shell, kind, options.yav, bin_folder, options.ceiling) for kind in kinds}
    sessions["yav"].check_answers()
    text = message(length, form)
    line = b"yav send t f " + text + b" "
    steps = {kind: {"paste": [], "tab": [], "key": []} for kind in kinds}
    over = {}
    start = time.monotonic()
    rounds = 0
    # A message whose rounds take minutes gets fewer, but never under three.
    while rounds < options.rounds and (rounds < 3 or time.monotonic() - start < options.budget):
        # Each round starts with the next session, so neither always goes first.
        for kind in kinds[rounds % len(kinds):] + kinds[:rounds % len(kinds)]:
            if kind in over:
                continue
            session = sessions[kind]
            for step, keys in (("paste", None), ("tab", b"\t" + AFTER_TAB), ("key", KEY)):
                seconds = session.paste(line, options.unbracketed) if step == "paste" else session.time(keys, keys[-1:])
                if seconds is None:
                    over[kind] = step
                    session.close()
                    break
                steps[kind][step].append(seconds)
            else:
                session.clear()
        rounds += 1
    for kind, session in sessions.items():
        if kind not in over:
            session.close()
    result = {"rounds": rounds, "words": text.count(b" ") + 1, "characters": len(text)}
    for kind, taken in steps.items():
        result[kind] = {step: times if times else OVER if over.get(kind) == step else None
                        for step, times in taken.items()}
    # A key alone costs the same whatever completes: every session's count.
    keys = [t for taken in steps.values() for t in taken["key"]]
    result["key"] = keys or None
    both = "yav" not in over and "none" not in over
    result["difference"] = [a - b for a, b in zip(steps["yav"]["tab"], steps["none"]["tab"])] if both else None
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--yav", default="build/yav")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--shells", default="bash,zsh,fish,elvish,nushell")
    parser.add_argument("--lengths", default="16000,100000")
    parser.add_argument("--forms", default="word,words")
    parser.add_argument("--trivial", action="store_true", help="also a completer that offers nothing")
    parser.add_argument("--unbracketed", action="store_true",
                        help="the line written as typed keys, never as a bracketed paste")
    parser.add_argument("--ceiling", type=float, default=60, help="seconds a step may take")
    parser.add_argument("--budget", type=float, default=150,
                        help="seconds for a message's rounds, after which no more start once three are done")
    options = parser.parse_args()
    options.yav = os.path.realpath(options.yav)
    if not (os.path.isfile(options.yav) and os.access(options.yav, os.X_OK)):
        sys.exit(f"tab_cost_pty: {options.yav} is not a program")
    forms = options.forms.split(",")
    if not set(forms) <= {"word", "words"} or options.rounds < 1:
        sys.exit("tab_cost_pty: --forms takes word and words, --rounds a count")
    # `yav` on PATH, as a user has it, in every session alike.
    bin_folder = tempfile.mkdtemp(prefix="tab_cost_pty.bin.")
    os.symlink(options.yav, os.path.join(bin_folder, "yav"))
    programs = {"nushell": str(NUSHELL)}
    head = ["shell", "message", "rounds", "paste, yav's completion", "paste, none", "TAB, yav's",
            "TAB, the shell's own", "difference", "a key alone"]
    head += ["paste, a completer that offers nothing", "TAB, a completer that offers nothing"] if options.trivial else []
    rows = []
    load_before = os.getloadavg()
    try:
        for shell in options.shells.split(","):
            program = programs.get(shell, shell)
            if shutil.which(program) is None or shell == "bash" and not os.path.exists(
                    "/usr/share/bash-completion/bash_completion"):
                print(f"{shell}: not installed (scripts/install-deps.sh installs it)", flush=True)
                continue
            for length in map(int, options.lengths.split(",")):
                for form in forms:
                    r = measure(shell, length, form, options, bin_folder)
                    cells = [r["yav"]["paste"], r["none"]["paste"], r["yav"]["tab"], r["none"]["tab"],
                             r["difference"], r["key"]] + ([r["trivial"]["paste"], r["trivial"]["tab"]] if options.trivial else [])
                    words = f"{r['words']:,} word" + "s" * (r["words"] > 1)
                    row = [shell, f"{r['characters']:,} characters, {words}", str(r["rounds"])]
                    row += [shown_ms(c, options.ceiling) for c in cells]
                    rows.append(row)
                    print("  ".join(f"{h}: {c}" for h, c in zip(head, row)), flush=True)
    finally:
        shutil.rmtree(bin_folder)
    load_after = os.getloadavg()
    command = " ".join(["bench/tab_cost_pty.py"] + sys.argv[1:])
    print(f"\n`{command}`, on {os.cpu_count()} processors, load average {load_before[0]:.2f} before and "
          f"{load_after[0]:.2f} after. Milliseconds: the median of the rounds, then the lowest and highest.\n")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
