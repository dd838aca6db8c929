#!/usr/bin/env python3
"""Generated fish lines, each completed by a real fish and read by yav's
reader (fish_line_probe) from what fish hands it (`commandline -pc`): the
words must agree, byte for byte as a program receives them.

fish's words come from fish itself: its parser (`fish_indent
--dump-parse-tree`, on the line up to the word under the cursor with a
stand-in for that word) says which tokens are arguments and which are
redirections' targets, which yav leaves out; `string unescape` reads each
token and writes it as fish passes it (a surrogate dropped), and here it
ends at a NUL as an argument does. The word under the cursor is
`commandline -ct` unescaped. Where the parser finds an error or `string
unescape` refuses a token, fish would refuse the line, and the reader must
give no words. `commandline -opc` must read the same tokens wherever none
holds a line break.

Not compared: a line fish completes without asking yav (a command after
'(', a variable after '$', a redirection's target, an escape fish refuses
next to the cursor), and one whose word under the cursor `string unescape`
cannot read (a backslash at the very end). Lines hold no raw line break.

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
          "\\e", "\\101", "\\cA", "\\q", "\\(", "\\[", "\\{", "#", "\\n"]
# \c takes the character after it, whatever it is (a backslash too), while
# that character still ends words or opens quotes for the tokenizer; at the
# ends of its ranges, A to ` and a to U+0081.
CONTROL = ["\\c"] + ["\\c" + key for key in
                     ["\\", "\\'", '\\"', "\\\\", "[", "]", "{", "}", "|", "~", "\x7f", "\x80", "\x81", "\x82",
                      "@", "A", "`", "a", "z", "_", "^", "?", " ", "'", "(", ")", "&", ">", "é", "J"]]
# Redirections, glued to words or not, and what they are made of.
REDIRECTIONS = [">", ">>", "<", "&>", "&>>", "2>", "2>>", ">&", ">&2", "2>&1", ">?", "<&", "&", "2", "f", "^"]
# \u and \U: surrogates give nothing; fish keeps U+F600 to U+F6FF and
# U+FDD0 to U+FDEF to itself and refuses them; a NUL ends the word.
UNICODE = ["\\uD800", "\\uDFFF", "\\UD800", "\\U0000DFFF", "\\uD7FF", "\\uE000", "\\uF5FF", "\\uF600", "\\uF6FF",
           "\\uF700", "\\uFDCF", "\\uFDD0", "\\uFDEF", "\\uFDF0", "\\U10FFFF", "\\U110000", "\\x00", "\\0", "\\u0"]
# Blanks fish skips where a word begins (iswspace) but that go on a word
# inside it, and near misses that are no blanks.
BLANKS = ["\v", "\f", "\u3000", "\u2028", "\u2029", "\u1680", "\u2000", "\u2006", "\u2008", "\u200a", "\u205f",
          "\u0085", "\u00a0", "\u2007", "\u200b", "\u180e", "\u202f"]
GROUPS = [PIECES, PIECES, PIECES, CONTROL, REDIRECTIONS, UNICODE, BLANKS]
# How a line ends: within what came before, or with words after it (fish
# asks yav only about a word for yav, and looks at the escapes of the word
# under the cursor and the one before only).
ENDS = ["", " ", " a", " -x", " a b", " -x a", " a b"]

FISH = r'''
# What fish makes of each line, in the folder made for it: `status` holds a
# status, the line yav is handed, then for each token before the cursor and
# the word under it whether a redirection takes it (1 or 0); `token1`... and
# `current` hold them as `string unescape` writes them, `opc` what
# `commandline -opc` writes.
function __fish_words
    set -l line (commandline -pc | string collect); or set line ''
    set -l current (commandline -ct | string collect); or set current ''
    set -l head (string sub -l (math (string length -- $line) - (string length -- $current)) -- $line)
    commandline -opc >$out/opc
    if test "$head$current" != "$line"
        printf '%s\0' unreadable $line 0 >$out/status
        return
    end
    set -l status_ asked
    # The tokens before the cursor, in order, and whether a redirection
    # takes each; the stand-in x is the word under the cursor.
    set -l raws
    set -l targets
    set -l after_redirection 0
    for row in (printf '%s' $head'x' | fish_indent --dump-parse-tree 2>&1 >/dev/null)
        if string match -q -- '*<error>*' $row
            set status_ refused
        end
        set -l found (string match -r -- "^[! ]*(argument|string|redirection): '(.*)'\$" $row)
        or continue
        if test $found[2] = redirection
            set after_redirection 1
            continue
        end
        set -a raws $found[3]
        set -a targets $after_redirection
        set after_redirection 0
    end
    set -e raws[-1]
    for index in (seq (count $raws))
        string unescape -- $raws[$index] >$out/token$index; or set status_ refused
    end
    string unescape -- $current >$out/current; or set status_ unreadable
    printf '%s\0' $status_ $line $targets >$out/status
end
complete -c yav -e
complete -c yav -f -a '(__fish_words)'
set -l index 0
while read -lz line
    set -g out $argv[1]/$index
    complete -C"$line" >/dev/null
    set index (math $index + 1)
end
'''


def generate(count):
    generator = random.Random(20270102)
    lines = []
    for _ in range(count):
        pieces = []
        for _ in range(generator.randint(1, 8)):
            pieces.append(generator.choice(generator.choice(GROUPS)))
        lines.append("yav " + "".join(pieces) + generator.choice(ENDS))
    return lines


def argument(written):
    # A word as a program receives it: `string unescape` ends it with a
    # line break, and an argument ends at a NUL.
    return written.removesuffix(b"\n").split(b"\0")[0]


def fish_records(lines, work):
    # (status, the line yav is handed, the words fish passes) for each line.
    script = os.path.join(work, "words.fish")
    with open(script, "w", encoding="utf-8") as out:
        out.write(FISH)
    for index in range(len(lines)):
        os.mkdir(os.path.join(work, str(index)))
    answer = subprocess.run(["fish", "--no-config", script, work],
                            input=b"".join(line.encode() + b"\0" for line in lines), capture_output=True,
                            check=False, env=dict(os.environ, LC_ALL="C.UTF-8", HOME=work))
    if answer.returncode != 0:
        print(answer.stderr.decode("utf-8", "replace"), file=sys.stderr)
        return None
    records = []
    for index in range(len(lines)):
        folder = os.path.join(work, str(index))
        if not os.path.exists(os.path.join(folder, "status")):
            records.append(("not-asked", b"", []))
            continue
        with open(os.path.join(folder, "status"), "rb") as status_file:
            fields = status_file.read().split(b"\0")[:-1]
        status, handed, targets = fields[0].decode(), fields[1], fields[2:]
        if status == "unreadable":
            records.append((status, handed, []))
            continue
        tokens = []
        for number in range(1, len(targets)):
            with open(os.path.join(folder, f"token{number}"), "rb") as token:
                tokens.append(token.read())
        with open(os.path.join(folder, "current"), "rb") as current:
            words = [argument(token) for token, target in zip(tokens, targets) if target == b"0"]
            words.append(b"" if targets[-1] == b"1" else argument(current.read()))
        # commandline -opc reads the same tokens, where no line break splits them.
        with open(os.path.join(folder, "opc"), "rb") as opc:
            if status == "asked" and not any(b"\n" in token.removesuffix(b"\n") for token in tokens):
                if opc.read() != b"".join(tokens):
                    status = "fish-disagrees"
        records.append((status, handed, words))
    return records


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    if shutil.which("fish") is None or shutil.which("fish_indent") is None:
        print("fish is not installed")
        return 77
    lines = generate(count)
    with tempfile.TemporaryDirectory() as work:
        records = fish_records(lines, work)
    if records is None:
        print("fish's answer could not be read")
        return 1
    tally = {}
    differ = 0
    for line, (status, handed, fish_words) in zip(lines, records):
        tally[status] = tally.get(status, 0) + 1
        if status == "fish-disagrees":
            print(f"line:  {line!r}\nfish's parser and commandline -opc read it apart")
            differ += 1
        if status not in ("asked", "refused"):
            continue
        read = subprocess.run([probe], input=handed, capture_output=True, check=True).stdout
        yav_words = read.split(b"\0")[:-1]
        expected = [] if status == "refused" else fish_words
        if yav_words != expected:
            differ += 1
            print(f"line:  {line!r}\nfish:  {status} {expected!r}\nyav:   {yav_words!r}")
    compared = tally.get("asked", 0) + tally.get("refused", 0)
    print(f"compared {compared} differ {differ}; " + ", ".join(f"{key} {value}" for key, value in sorted(tally.items())))
    # Most lines are compared, some of them refused: too few would leave the reader unchecked.
    if compared < count // 2 or tally.get("refused", 0) < count // 50:
        print(f"only {compared} of {count} lines were compared")
        return 1
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
