#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/shell_glue.hpp"

// What a shell's completion script reads back from the program: each
// candidate written so that the shell takes it as exactly that word, in
// printable text only, so a listed value can neither run as code nor steer
// the terminal.
namespace yav::argparse {

// The quoting still open at the end of a word bash has on its line.
enum class BashQuote : std::uint8_t { none, backslash, single, dollar_single, double_ };

// A word as typed on a bash line, read as bash will pass it: quotes and
// escapes removed, nothing expanded (no `~`, `$VAR` or `$(...)`).
struct BashWord {
    std::string value;
    // Where the text readline replaces begins: after the quote still open,
    // or else after the last unquoted '=' or ':' (bash's own word breaks;
    // see render_candidates for the shell's, where it says them).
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

// A word as typed on a nushell line (its external completer gets the words
// as typed), read as nushell passes it to a program: '...' and `...` as they
// are, "..." with its escapes, bare text as it is; a quote still open at the
// end is read as far as it goes.
[[nodiscard]] std::string read_nushell_word(std::string_view typed);

// `text` as a nushell string that reads back as exactly `text`: bare where
// nushell reads it so, otherwise in double quotes with nushell's escapes for
// a quote, a backslash and every character the escaping table escapes, so it
// holds printable text only. False, with nothing written, for text that is
// not UTF-8, which no nushell string holds.
[[nodiscard]] bool append_nushell_string(std::string& out, std::string_view text);

// The answer for `shell`, one line a candidate: "KIND<TAB>TEXT<TAB>DESCRIPTION"
// for bash, zsh and fish, a JSON object {"kind", "text", "shown",
// "description"} for elvish, whose own JSON reader decodes it. DESCRIPTION and
// "shown" are escaped as error messages escape a word. TEXT is the candidate
// in printable text only:
//   - bash: what readline puts in place of the typed word's replaced part,
//     continuing that word's quoting (`typed` is the word as on the line;
//     `replaced`, when the shell says it, the tail of it that readline
//     replaces, its completion function's $2; a candidate is then offered
//     only when that tail ends `typed`);
//   - zsh: quoted as `printf %q` quotes (backslashes, `$'...'` for what is
//     not printable), which zsh inserts as it is;
//   - fish: only backslashes and controls escaped, read back with printf %b
//     (fish quotes it on insertion); a candidate fish would insert with a
//     character it shows raw (a C1 control or a bidirectional override, say)
//     is left out, as is one holding a TAB, where fish's own reading of a
//     candidate ends, and one starting with '~' unless `typed` (the word as
//     on the line) starts with another character, as the quote or the
//     escape that keeps such a '~' unexpanded does;
//   - elvish: the candidate itself, as a JSON string; elvish quotes it on
//     insertion;
//   - nushell: a JSON object {"kind", "value", "description"} whose value is
//     the candidate as a nushell string (append_nushell_string), which
//     nushell inserts as it is in place of the whole word typed.
// A candidate no form can carry (a byte that is not UTF-8, for fish and
// elvish) is left out.
[[nodiscard]] std::string render_candidates(std::span<const Candidate> candidates, Shell shell,
                                            std::string_view typed = {},
                                            std::optional<std::string_view> replaced = std::nullopt);

}  // namespace yav::argparse
