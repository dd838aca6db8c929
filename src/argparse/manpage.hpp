#pragma once

#include <span>
#include <string>
#include <string_view>

#include "argparse/command.hpp"

namespace argparse {

// A term and what it means, for the page's lists.
struct ManEntry {
    std::string_view term;
    std::string_view text;
};

// What a manual page says besides the grammar.
struct ManPageText {
    std::string_view date;         // the .TH date: YYYY-MM-DD
    std::string_view description;  // what the program is for, one paragraph
    std::span<const ManEntry> exit_statuses;
    std::span<const ManEntry> environment;
    std::string_view see_also;  // "bash(1), zsh(1)"
};

// A section 1 manual page (roff) for the program under `root`: its synopsis
// by command level, its options, every visible command with its usage and
// arguments (placeholders in italics), then `text`'s sections.
[[nodiscard]] std::string man_page(const Command& root, const ManPageText& text);

}  // namespace argparse
