#!/usr/bin/env python3
"""Generated fish lines, each read by a real fish and by yav's reader
(fish_line_probe): the words must agree. fish's words are those it passes
(`commandline -opc`), then the one under the cursor (`commandline -ct`,
unescaped). Lines hold no line break, where `commandline -opc` cannot tell
one word from two, nor redirections or comments, which fish keeps in its
words and yav leaves out; a line fish completes without asking (a command
after '(', a variable after '$') is not compared.

Usage: fish_line_test.py PROBE [COUNT]"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

# Pieces of fish syntax a line is made of: quotes, escapes, brackets, blanks.
PIECES = ["a", "b", "é", "-x", "=", ",", " ", "  ", "\t", "'", '"', "\\", "\\'", '\\"', "\\\\", "\\ ",
          "\\$", "$", "(", ")", "{", "}", "[", "]", "~", "\\x41", "\\Xe9", "\\u00e9", "\\U1F600", "\\t",
          "\\e", "\\101", "\\cA", "\\q", "\\(", "\\[", "\\{"]

FISH = r'''
function __fish_words
    # One fish cannot unescape itself (a backslash at the very end) is not compared.
    set -l current (commandline -ct | string unescape | string collect); or return
    set -q current[1]; or set current ''
    for word in (commandline -opc) $current
        string escape -- $word
    end
end
complete -c yav -e
complete -c yav -f -a '(__fish_words >$out)'
set -g compared 0
set -g differ 0
while read -lz line
    set -g out (mktemp)
    complete -C"$line" >/dev/null
    if test -s $out
        set compared (math $compared + 1)
        set -l fish_words (cat $out)
        set -l yav_words (printf %s $line | $probe | string split0 | string escape)
        if test "$fish_words" != "$yav_words"
            set differ (math $differ + 1)
            printf 'line:  %s\nfish:  %s\nyav:   %s\n' (string escape -- $line) "$fish_words" "$yav_words"
        end
    end
    rm -f $out
end
echo "compared $compared differ $differ"
'''


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    if shutil.which("fish") is None:
        print("fish is not installed")
        return 77
    generator = random.Random(20270102)
    lines = []
    for _ in range(count):
        pieces = [generator.choice(PIECES) for _ in range(generator.randint(1, 8))]
        lines.append("yav " + "".join(pieces))
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "words.fish")
        with open(script, "w", encoding="utf-8") as out:
            out.write(FISH)
        answer = subprocess.run(["fish", "--no-config", "-c", "set -g probe $argv[1]; source $argv[2]", probe, script],
                                input="\0".join(lines).encode() + b"\0", capture_output=True, check=False,
                                env=dict(os.environ, LC_ALL="C.UTF-8", HOME=work))
    report = answer.stdout.decode("utf-8", "replace")
    print(report, end="")
    last = report.strip().splitlines()[-1].split() if report.strip() else []
    if answer.returncode != 0 or len(last) != 4 or last[0] != "compared":
        print(answer.stderr.decode("utf-8", "replace"), file=sys.stderr)
        return 1
    compared, differ = int(last[1]), int(last[3])
    # Most lines are compared; too few would leave the reader unchecked.
    if compared < count // 2:
        print(f"only {compared} of {count} lines were compared")
        return 1
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
