#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "yav/argparse/help.hpp"

namespace yav::argparse {

// What a program knows about where its help and errors go, and what the
// environment asks of them. Unset variables are absent.
struct OutputFacts {
    bool terminal = false;
    std::size_t columns = 0;  // as the terminal reports them; 0 when it does not say
    std::optional<std::string_view> no_color{};
    std::optional<std::string_view> clicolor{};
    std::optional<std::string_view> clicolor_force{};
    std::optional<std::string_view> term{};
    std::optional<std::string_view> columns_variable{};  // COLUMNS
};

// The narrowest layout help wraps to, however narrow the terminal, and the
// widest, however wide: longer lines are hard to read.
inline constexpr std::size_t narrowest_width = 20;
inline constexpr std::size_t widest_width = default_help_width;

// The layout by the usual conventions: a terminal gets its width, or COLUMNS
// when it reports none, and colour; files and pipes get COLUMNS when it is
// set (so help piped into a pager can be told its width) and the fixed width
// otherwise, and no colour. NO_COLOR, when not empty,
// wins over everything; CLICOLOR_FORCE, when neither empty nor "0", forces
// colour anywhere; CLICOLOR=0, TERM=dumb and an unset TERM turn it off on a
// terminal.
[[nodiscard]] Style choose_style(const OutputFacts& facts);

}  // namespace yav::argparse
