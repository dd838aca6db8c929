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
    // none is begun. A redirection and its target are no words.
    std::vector<std::string> words;
    // The word under the cursor as it is on the line.
    std::string_view typed;
};

// `line` (one command of a fish line: a process, as `commandline -p` gives
// it) read as fish reads it: words end at a blank, ';', '|', '<' or '>' that
// no quote, escape, (...), {...} or [...] holds; '...' takes \' and \\,
// "..." \", \\, \$ and a line break, a bare word fish's escapes (\n, \xHH,
// \uXXXX, \cX, ...); a quote still open at the end is read as far as it
// goes. One pass, however long the line.
[[nodiscard]] FishLine read_fish_line(std::string_view line);

}  // namespace yav::argparse
