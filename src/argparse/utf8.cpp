/*
 * Reads and writes UTF-8 one code point at a time and measures how many terminal columns a text
 * takes. decode does the checking for the rest: is_valid and display_width walk a text by the
 * length of each Step, which is 1 for an invalid byte, so the walk moves on whatever the bytes
 * are. columns looks a code point up in the width tables through in_ranges.
 */
#include "yav/argparse/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "yav/argparse/width_ranges.hpp"

namespace yav::argparse::utf8 {
namespace {

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

constexpr Step invalid_byte(unsigned char byte) {
    return Step{byte, 1, false};
}

// The ranges must be sorted and must not overlap: the search finds the first range starting after
// the code point, so only the one before it can hold the code point.
template <std::size_t N>
bool in_ranges(const std::array<unicode::CodePointRange, N>& ranges, char32_t code_point) {
    const auto* const after =
        std::upper_bound(ranges.begin(), ranges.end(), code_point,
                         [](char32_t cp, const unicode::CodePointRange& range) { return cp < range.first; });
    return after != ranges.begin() && code_point <= std::prev(after)->last;
}

}  // namespace

Step decode(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80U) {
        return Step{lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    // The smallest value that needs this many bytes. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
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
    // Checked before the loop, which would otherwise read past the end of a sequence cut short.
    if (text.size() - pos < length) {
        return invalid_byte(lead);
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte)) {
            return invalid_byte(lead);
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code_point = (code_point << 6U) | (byte & 0x3FU);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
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

// Picks the shortest form, the one decode accepts: 0xE9 becomes C3 A9, from 0xC0 | 3 and 0x80 |
// 0x29. The value is not checked, so surrogates and values past 0x10FFFF are the caller's to keep
// out.
std::string encode(char32_t code_point) {
    const auto value = static_cast<std::uint32_t>(code_point);
    std::string bytes;
    if (value < 0x80) {
        bytes.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        bytes.push_back(static_cast<char>(0xC0U | (value >> 6U)));
        bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    } else if (value < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0U | (value >> 12U)));
        bytes.push_back(static_cast<char>(0x80U | ((value >> 6U) & 0x3FU)));
        bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    } else {
        bytes.push_back(static_cast<char>(0xF0U | (value >> 18U)));
        bytes.push_back(static_cast<char>(0x80U | ((value >> 12U) & 0x3FU)));
        bytes.push_back(static_cast<char>(0x80U | ((value >> 6U) & 0x3FU)));
        bytes.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    }
    return bytes;
}

std::size_t columns(char32_t code_point) {
    const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);  // C0, DEL, C1
    if (control) {
        return 0;
    }
    if (code_point < 0x80) {
        return 1;
    }
    // Asked before the wide ranges, so zero width wins if a code point is in both.
    if (in_ranges(unicode::zero_width_ranges, code_point)) {
        return 0;
    }
    return in_ranges(unicode::wide_ranges, code_point) ? 2 : 1;
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Step step = decode(text, pos);
        // An invalid byte counts as one column.
        width += step.valid ? columns(step.code_point) : 1;
        pos += step.length;
    }
    return width;
}

}  // namespace yav::argparse::utf8
