#pragma once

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

}  // namespace yav::argparse
