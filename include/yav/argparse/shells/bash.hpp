#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How bash's words are read: bash's script hands the words as typed, and
// each candidate goes back written to continue the typed word's quoting.
namespace yav::argparse {

// The quoting still open at the end of a word bash has on its line.
enum class BashQuote : std::uint8_t { none, backslash, single, dollar_single, double_ };

// A word as typed on a bash line, read as bash will pass it: quotes and
// escapes removed, nothing expanded (no `~`, `$VAR` or `$(...)`).
struct BashWord {
    std::string value;
    // Where the text readline replaces begins: after the quote still open,
    // or else after the last unquoted '=' or ':' (bash's own word breaks;
    // the script says the shell's, where it has others).
    std::size_t replaced = 0;
    BashQuote open = BashQuote::none;
};

[[nodiscard]] BashWord read_bash_word(std::string_view typed);

// The words of a bash line as typed, from the pieces readline split it into
// (COMP_WORDS, split at '=' and ':' too) and the line up to the cursor: the
// pieces that touch on the line make one word, and the last word ends at the
// cursor. Each is a view of `line`; one pass over it, however long it is.
[[nodiscard]] std::vector<std::string_view> join_bash_pieces(std::string_view line,
                                                             std::span<const std::string_view> pieces);

}  // namespace yav::argparse
