#pragma once

#include <string>
#include <string_view>
#include <vector>

// fish's script hands the program the line up to the cursor as typed: having
// fish split a long line into words costs a TAB more than all the rest.
namespace yav::argparse {

struct FishLine {
    // The words as fish will pass them, quotes and escapes removed and
    // nothing expanded; the last is the word under the cursor, empty when
    // none is begun or the cursor is in a redirection's target. A
    // redirection and its target are no words. None at all for a line fish
    // would refuse to run.
    std::vector<std::string> words;
    // The word under the cursor as it is on the line.
    std::string_view typed;
};

// `line` (one command of a fish line: a process, as `commandline -p` gives
// it) read as fish 3.6 reads it, in its two steps. First its tokenizer finds
// where each word ends: a backslash and whatever follows are a pair; a word
// ends at ' ', '\t', '\r', a line break, ';', '|', '<', '>', or a '&' before
// one of these, that no quote, (...), {...} or [...] holds (a '[' that begins
// the word holds nothing), and a quote still open at the end runs to it.
// Where a word may begin, fish skips blanks (what iswspace() holds, '\v' and
// U+3000 too) and comments; a redirection (2>, &>, >>?, <&, ...), glued to a
// word or not, takes the next word for its target. Then each word is
// unescaped: '...' takes \' and \\, "..." \", \\, \$ and a line break, a bare
// word fish's escapes (\n, \xHH, \uXXXX, \cX for X from A to U+0081, ...),
// where `\c\` is one escape though the tokenizer paired its backslash with
// what follows. An escaped surrogate gives nothing, and a NUL ends its word.
// A line fish would refuse (an escape it refuses, a ')' or '}' closing
// nothing open, a redirection with no word for its target) is read into no
// words, so nothing is offered: fish, where it sees why, offers nothing
// either. Linear in the length of the line, however long.
[[nodiscard]] FishLine read_fish_line(std::string_view line);

}  // namespace yav::argparse
