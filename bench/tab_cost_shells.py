#!/usr/bin/env python3
"""What a TAB costs in zsh, fish and elvish after a long word, as
bench/tab_cost.sh measures it in bash: each shell's registered completion run
on `yav send t f '<N x>' -` (a line yav offers nothing for, as its words are
all taken), the yav process included, timed inside the shell. Prints the
median of the rounds for each shell and length, in milliseconds.

- zsh: a widget sets the line and runs `zle complete-word`, in an
  interactive zsh in a pseudo-terminal (completion exists only there);
- fish: `complete -C LINE`, which runs the completions as a TAB would;
- elvish: the registered arg-completer called with the words elvish splits
  the line into, in an interactive elvish (edit: exists only there).

Run after the README's build: bench/tab_cost_shells.py [yav] [rounds] [lengths...]
"""

import os
import pty
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

yav = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/yav")
if not (os.path.isfile(yav) and os.access(yav, os.X_OK)):
    sys.exit(f"tab_cost_shells: {yav} is not a program")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
lengths = [int(n) for n in sys.argv[3:]] or [1000, 4000, 16000]
lengths_words = " ".join(map(str, lengths))


def in_terminal(command, environment, keys=b""):
    """Runs `command` in a pseudo-terminal until it exits; types `keys` once
    its first output shows. Its output, without carriage returns."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(environment)
        os.execvp(command[0], command)
    out = b""
    typed = not keys
    deadline = time.monotonic() + 600  # a hung shell, not a slow one
    while time.monotonic() < deadline:
        if select.select([fd], [], [], 1)[0]:
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            out += data
            if not typed:
                os.write(fd, keys)
                typed = True
    os.waitpid(pid, 0)
    return out.decode("utf-8", "replace").replace("\r", "")


def zsh(folder):
    with open(os.path.join(folder, ".zshenv"), "w") as out:
        out.write("unsetopt global_rcs\n")
    with open(os.path.join(folder, ".zshrc"), "w") as out:
        out.write(f"""PS1='> '
autoload -Uz compinit && compinit -u -d {folder}/zcompdump
source <(YAV_COMPLETE=zsh {yav})
zmodload zsh/datetime
_bench() {{
  local n s e
  (( $+functions[_yav_complete] )) && print -- "<OK>"
  for n in {lengths_words}; do
    print -n -- "<T>$n"
    repeat {rounds}; do
      BUFFER="yav send t f '${{(l:n::x:)}}' -"; CURSOR=$#BUFFER
      s=$EPOCHREALTIME; zle complete-word; e=$EPOCHREALTIME
      print -n -- " $(( (e - s) * 1000 ))"
    done
    print -- "</T>"
  done
  BUFFER=exit; zle accept-line
}}
zle -N _bench; bindkey '^Xb' _bench
""")
    return in_terminal(["zsh", "-i"], {"ZDOTDIR": folder}, keys=b"\x18b")


def fish(_folder):
    script = f"""YAV_COMPLETE=fish {yav} | source
contains start (complete -C "yav live st" | string replace -r '\\t.*' ''); and echo "<OK>"
for n in {lengths_words}
  set line "yav send t f '"(string repeat -n $n x)"' -"
  set times
  for i in (seq {rounds})
    set s (date +%s%N); complete -C $line >/dev/null; set e (date +%s%N)
    set -a times (math "($e - $s) / 1000000")
  end
  echo "<T>$n $times</T>"
end
"""
    return subprocess.run(["fish", "--no-config", "-c", script], capture_output=True, text=True,
                          check=True).stdout


def elvish(folder):
    rc = os.path.join(folder, "rc.elv")
    with open(rc, "w") as out:
        out.write(f"""use str
try {{
  eval (env YAV_COMPLETE=elvish {yav} | slurp)
  if (has-key $edit:completion:arg-completer yav) {{ echo '<OK>' }}
  for n [{lengths_words}] {{
    var word = (repeat $n x | str:join '')
    var times = []
    for i [(range {rounds})] {{
      var s = (date +%s%N)
      var out = [($edit:completion:arg-completer[yav] yav send t f $word '-')]
      var e = (date +%s%N)
      set times = [$@times (/ (- $e $s) 1000000.0)]
    }}
    echo '<T>'$n' '(str:join ' ' [(each {{|t| to-string $t }} $times)])'</T>'
  }}
}} catch e {{
  echo (to-string $e[reason])
}}
exit
""")
    return in_terminal(["elvish", "-rc", rc], {})


for name, run in (("zsh", zsh), ("fish", fish), ("elvish", elvish)):
    if shutil.which(name) is None:
        print(f"{name}: not installed")
        continue
    with tempfile.TemporaryDirectory() as folder:
        output = run(folder)
    rows = re.findall(r"<T>(\d+) ([^<]*)</T>", output)
    # Figures from a shell whose completion was not registered time nothing.
    if "<OK>" not in output or len(rows) != len(lengths):
        print(f"{name}: no figures; it printed:\n{output[-1500:]}")
        continue
    for length, times in rows:
        median = statistics.median(float(t) for t in times.split())
        print(f"{name:>6} {int(length):6d} characters: {median:7.1f} ms a TAB (median of {rounds})")
