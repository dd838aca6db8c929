#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace yav::argparse::utf8 {

// One step of decoding: a code point and its length in bytes, or, for a byte
// that starts no valid sequence, that single byte marked invalid.
struct Step {
    char32_t code_point;
    std::size_t length;
    bool valid;
};

// Decodes the sequence at `text[pos]` (pos < text.size()). Overlong forms,
// surrogates and values past U+10FFFF are invalid.
[[nodiscard]] Step decode(std::string_view text, std::size_t pos);

[[nodiscard]] bool is_valid(std::string_view text);

// The UTF-8 bytes of a code point (a scalar value: no surrogate, at most U+10FFFF).
[[nodiscard]] std::string encode(char32_t code_point);

// The columns a terminal draws a code point in: two for wide and fullwidth
// characters (East Asian Width W and F), none for combining marks, format
// characters and controls, one for the rest.
[[nodiscard]] std::size_t columns(char32_t code_point);

// The columns a terminal draws `text` in; a byte that starts no valid
// sequence counts one.
[[nodiscard]] std::size_t display_width(std::string_view text);

}  // namespace yav::argparse::utf8
