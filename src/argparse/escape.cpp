#include "yav/argparse/escape.hpp"

#include <algorithm>
#include <array>

#include "yav/argparse/escaped_ranges.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void append_unicode_escape(std::string& out, char32_t code_point) {
    out.append("\\u{");
    int shift = 20;
    while (shift > 0 && ((code_point >> static_cast<unsigned>(shift)) & 0xFU) == 0) {
        shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
        out.push_back(hex_digits[(code_point >> static_cast<unsigned>(shift)) & 0xFU]);
    }
    out.push_back('}');
}

// Printable ASCII other than the backslash and the double quote: the
// common case, which is copied a run at a time.
bool is_plain_ascii(char c) {
    // Bytes of 0x80 and above fail here whether char is signed or not: as negative numbers they
    // are below 0x20, otherwise they are above 0x7F. They are left for the UTF-8 decoder.
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '"';
}

}  // namespace

bool is_escaped(char32_t code_point) {
    if (code_point < 0x80) {
        return code_point < 0x20 || code_point == 0x7F;
    }
    const auto& ranges = unicode::escaped_ranges;
    // The search finds the first range that starts after the code point, so only the range before
    // it can contain the point. This needs the table sorted by first, with no overlaps. When the
    // result is the beginning, no earlier range exists to look at.
    const auto* const after =
        std::upper_bound(ranges.begin(), ranges.end(), code_point,
                         [](char32_t cp, const unicode::CodePointRange& range) { return cp < range.first; });
    return after != ranges.begin() && code_point <= std::prev(after)->last;
}

void append_escaped(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t plain_end = pos;
        while (plain_end < text.size() && is_plain_ascii(text[plain_end])) {
            ++plain_end;
        }
        out.append(text.substr(pos, plain_end - pos));
        pos = plain_end;
        if (pos == text.size()) {
            break;
        }
        const auto step = utf8::decode(text, pos);
        if (!step.valid) {
            // The byte is made unsigned before the shift, since a negative char would give an
            // index outside the digits. A stray 0xFF is shown as \xff.
            const auto byte = static_cast<unsigned char>(text[pos]);
            out.append("\\x");
            out.push_back(hex_digits[byte >> 4U]);
            out.push_back(hex_digits[byte & 0xFU]);
        } else {
            switch (step.code_point) {
                case U'\\': out.append("\\\\"); break;
                case U'"': out.append("\\\""); break;
                case U'\t': out.append("\\t"); break;
                case U'\r': out.append("\\r"); break;
                case U'\n': out.append("\\n"); break;
                case U'\0': out.append("\\0"); break;
                default:
                    if (is_escaped(step.code_point)) {
                        append_unicode_escape(out, step.code_point);
                    } else {
                        // The original bytes are copied as they came, so a printable accented
                        // letter stays itself.
                        out.append(text.substr(pos, step.length));
                    }
            }
        }
        pos += step.length;
    }
}

std::string quoted(std::string_view word) {
    std::string out = "'";
    append_escaped(out, word);
    out.push_back('\'');
    return out;
}

}  // namespace yav::argparse
