#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/command.hpp"

namespace yav::argparse {

// A term and what it means, for the page's lists.
struct ManEntry {
    std::string_view term;
    std::string_view text;
};

// A section of the page's own: a paragraph, then its list. A term in a
// section is a command line to type: set in bold, unfilled, on a line of
// its own, whatever the reader's width.
struct ManSection {
    std::string_view heading;  // "EXAMPLES"
    std::string_view intro;
    std::span<const ManEntry> entries;
};

// What a manual page says besides the grammar.
struct ManPageText {
    std::string_view date;                 // the .TH date: YYYY-MM-DD
    std::string_view description;          // what the program is for, one paragraph
    std::span<const ManSection> sections;  // after the commands
    std::span<const ManEntry> exit_statuses;
    std::span<const ManEntry> environment;
    std::string_view see_also;  // "git(1), ssh(1)"
};

// A section 1 manual page (roff) for the program under `root`: its synopsis
// by command level, its options, every visible command with its usage and
// arguments (placeholders in italics), then `text`'s sections. Text lines
// are kept within 80 bytes, as the usual style checks ask.
[[nodiscard]] std::string man_page(const Command& root, const ManPageText& text);

// A page of its own for one command, named as git names its pages: the
// command's words joined by dashes ("yav-live-start", for yav-live-start.1).
struct ManPage {
    std::string name;
    std::string text;
};

// A page for each visible command below `root`, hidden ones and the built-in
// help aside: the first sentence of its about text as the NAME line, the
// rest (if any) as its DESCRIPTION, its synopsis, arguments and options
// with their defaults, its subcommands, and SEE ALSO the pages above it.
// The page of `root` lists them. No page hyphenates a word.
[[nodiscard]] std::vector<ManPage> command_man_pages(const Command& root, std::string_view date);

}  // namespace yav::argparse
