/*
 * Decodes UTF-8 one sequence at a time and checks whole texts by the same rules. A failed decode
 * reports just the lead byte, with length 1, so a caller stepping by the length always advances
 * and tries again at the next byte.
 */
#include "yav/argparse/utf8.hpp"

#include <array>
#include <cstdint>

namespace yav::argparse::utf8 {
namespace {

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

constexpr Step invalid_byte(unsigned char byte) {
    return Step{byte, 1, false};
}

}  // namespace

Step decode(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80U) {
        return Step{lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t minimum = 0;
    // The leading one bits give the length, and the mask keeps the payload bits. minimum is the
    // smallest code point that needs that length. A stray continuation byte, or one from 0xF8 up,
    // fits no case.
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code_point = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code_point = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code_point = lead & 0x07U;
        minimum = 0x10000;
    } else {
        return invalid_byte(lead);
    }
    if (text.size() - pos < length) {
        return invalid_byte(lead);
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte)) {
            return invalid_byte(lead);
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code_point = (code_point << 6U) | (byte & 0x3FU);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    // C0 80 decodes to 0, below the minimum of 0x80, and is refused as overlong.
    if (code_point < minimum || code_point > 0x10FFFF || surrogate) {
        return invalid_byte(lead);
    }
    return Step{code_point, length, true};
}

bool is_valid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // ASCII runs are the common case; skip them without decoding.
        if (static_cast<unsigned char>(text[pos]) < 0x80U) {
            ++pos;
            continue;
        }
        const Step step = decode(text, pos);
        if (!step.valid) {
            return false;
        }
        pos += step.length;
    }
    return true;
}

}  // namespace yav::argparse::utf8
