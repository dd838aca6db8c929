#pragma once

#include <string>
#include <string_view>

// How nushell's words are read and its candidates written: nushell's
// external completer gets the words as typed, and inserts each candidate as
// it is, in place of the whole word typed.
namespace yav::argparse {

// A word as typed on a nushell line, read as nushell passes it to a program:
// '...' and `...` as they are, "..." with its escapes, bare text as it is; a
// quote still open at the end is read as far as it goes.
[[nodiscard]] std::string read_nushell_word(std::string_view typed);

// `text` as a nushell string that reads back as exactly `text`: bare where
// nushell reads it so, otherwise in double quotes with nushell's escapes for
// a quote, a backslash and every character the escaping table escapes, so it
// holds printable text only. False, with nothing written, for text that is
// not UTF-8, which no nushell string holds.
[[nodiscard]] bool append_nushell_string(std::string& out, std::string_view text);

}  // namespace yav::argparse
