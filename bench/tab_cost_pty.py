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
and that session's later rounds of that message are left out.

Prints a line for each shell and message as it is measured, then the table
(medians, in milliseconds; the difference is the median of each round's
difference).

Run after the README's build: bench/tab_cost_pty.py [--yav build/yav]
  [--rounds 7] [--shells bash,zsh,fish,elvish,nushell]
  [--lengths 16000,100000] [--forms word,words] [--trivial] [--ceiling 30]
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

    def paste(self, line):
        out = self.terminal.out
        bracketed = out.rfind(b"\x1b[?2004h") > out.rfind(b"\x1b[?2004l")
        return self.time(b"\x1b[200~" + line + b"\x1b[201~" if bracketed else line, END)

    def clear(self):
        # The new prompt first, where one comes: nushell takes keys typed
        # while it draws one for the terminal's answer to where its cursor is.
        cleared = self.time(self.clear_keys, PROMPT) if self.new_prompt else self.terminal.type(self.clear_keys) or 0
        if cleared is None or self.time(CLEARED, CLEARED) is None:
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


def shown_ms(seconds, ceiling):
    if seconds is None:
        return f"> {ceiling:g} s"
    ms = seconds * 1000
    return f"{ms:.1f}" if abs(ms) < 100 else f"{ms:.0f}"


def median(values):
    """The median, or None (past the ceiling) when a round was."""
    return None if not values or None in values else statistics.median(values)


def measure(shell, length, form, options, bin_folder):
    kinds = ["yav", "none"] + (["trivial"] if options.trivial else [])
    sessions = {kind: Session(shell, kind, options.yav, bin_folder, options.ceiling) for kind in kinds}
    sessions["yav"].check_answers()
    text = message(length, form)
    line = b"yav send t f " + text + b" "
    steps = {kind: {"paste": [], "tab": [], "key": []} for kind in kinds}
    over = set()
    for round_number in range(options.rounds):
        # Each round starts with the next session, so neither always goes first.
        for kind in kinds[round_number % len(kinds):] + kinds[:round_number % len(kinds)]:
            if kind in over:
                continue
            session, taken = sessions[kind], steps[kind]
            for step, keys in (("paste", None), ("tab", b"\t" + AFTER_TAB), ("key", KEY)):
                seconds = session.paste(line) if step == "paste" else session.time(keys, keys[-1:])
                taken[step].append(seconds)
                if seconds is None:
                    over.add(kind)
                    break
            if kind in over:
                session.close()
                del sessions[kind]
            else:
                session.clear()
    for session in sessions.values():
        session.close()
    result = {kind: {step: median(times) for step, times in taken.items()} for kind, taken in steps.items()}
    paired = [a - b for a, b in zip(steps["yav"]["tab"], steps["none"]["tab"]) if a is not None and b is not None]
    tabs = len(steps["yav"]["tab"]) == len(steps["none"]["tab"]) == options.rounds
    result["difference"] = statistics.median(paired) if tabs and len(paired) == options.rounds else None
    result["words"] = text.count(b" ") + 1
    result["characters"] = len(text)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--yav", default="build/yav")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--shells", default="bash,zsh,fish,elvish,nushell")
    parser.add_argument("--lengths", default="16000,100000")
    parser.add_argument("--forms", default="word,words")
    parser.add_argument("--trivial", action="store_true", help="also a completer that offers nothing")
    parser.add_argument("--ceiling", type=float, default=30, help="seconds a step may take")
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
    rows = []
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
                    row = [shell, f"{r['characters']:,} characters, {r['words']:,} word{'s' * (r['words'] > 1)}",
                           r["yav"]["paste"], r["none"]["paste"], r["yav"]["tab"], r["none"]["tab"],
                           r["difference"], r["none"]["key"]]
                    if options.trivial:
                        row.append(r["trivial"]["tab"])
                    rows.append(row)
                    print(" ".join(c if isinstance(c, str) else shown_ms(c, options.ceiling) for c in row),
                          flush=True)
    finally:
        shutil.rmtree(bin_folder)
    head = ["shell", "message", "paste, yav's completion", "paste, none", "TAB, yav's", "TAB, the shell's own",
            "difference", "a key alone"] + (["TAB, a completer that offers nothing"] if options.trivial else [])
    print(f"\nMedians of {options.rounds} rounds, milliseconds:\n")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for row in rows:
        print("| " + " | ".join(c if isinstance(c, str) else shown_ms(c, options.ceiling) for c in row) + " |")


if __name__ == "__main__":
    main()
