#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace yav::argparse {

// A whole number as a command line writes it: an optional '+', then one or
// more decimal digits, at most `max`. Constant-evaluable, so a grammar's
// defaults are read by the same rule while compiling.
constexpr std::optional<std::uint64_t> read_whole_number(std::string_view text, std::uint64_t max) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        const auto added = static_cast<std::uint64_t>(digit - '0');
        if (value > (max - added) / 10) {
            return std::nullopt;
        }
        value = value * 10 + added;
    }
    return value;
}

// The value of a digit of a base up to 16 ('0' to '9', 'a' to 'f', 'A' to
// 'F'), or 16 for any other character.
constexpr unsigned digit_value(char d) {
    return d >= '0' && d <= '9'   ? static_cast<unsigned>(d - '0')
           : d >= 'a' && d <= 'f' ? static_cast<unsigned>(d - 'a' + 10)
           : d >= 'A' && d <= 'F' ? static_cast<unsigned>(d - 'A' + 10)
                                  : 16U;
}

// Up to `most` digits (at most 8) of `base` at the start of `text`, as a
// shell's escape reads them: their value and how many there are.
struct LeadingDigits {
    std::uint32_t value;
    std::size_t count;
};
constexpr LeadingDigits leading_digits(std::string_view text, std::size_t most, unsigned base) {
    LeadingDigits digits{0, 0};
    while (digits.count < most && digits.count < text.size() && digit_value(text[digits.count]) < base) {
        digits.value = digits.value * base + digit_value(text[digits.count]);
        ++digits.count;
    }
    return digits;
}

}  // namespace yav::argparse
