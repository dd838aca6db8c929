#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace argparse::utf8 {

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

// A word as it may appear inside an error message: invalid bytes become
// U+FFFD and control characters are escaped, so a message is always valid
// UTF-8 and cannot steer the terminal it is printed on.
void append_for_display(std::string& out, std::string_view word);

}  // namespace argparse::utf8
