#pragma once

#include <string>
#include <string_view>

namespace yav::argparse {

// Text made safe to print and unambiguous to read back: a backslash and a
// double quote are escaped with a backslash; tab, carriage return, line feed
// and NUL become \t, \r, \n and \0; every other character that is not
// printable (controls, C1 controls, bidirectional overrides and the like) or
// that extends a grapheme becomes \u{hex}; a byte that starts no valid UTF-8
// sequence becomes \xNN. Everything else, non-ASCII letters included, is
// written unchanged, so the result is always valid UTF-8 and can never steer
// the terminal it is printed on.
void append_escaped(std::string& out, std::string_view text);

// True for a code point append_escaped writes as an escape: C0 controls and
// DEL, and the generated table's non-printable characters and grapheme
// extenders (C1 controls, bidirectional and line-separator characters among them).
[[nodiscard]] bool is_escaped(char32_t code_point);

// A user's word as an error message shows it: escaped, in single quotes.
[[nodiscard]] std::string quoted(std::string_view word);

}  // namespace yav::argparse
