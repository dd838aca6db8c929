#pragma once

#include <string>

#include "yav/argparse/command.hpp"

namespace yav::argparse {

// A reference of every visible command under `root` in Markdown: for each,
// a heading, its about text, its usage, its arguments and options with their
// help and defaults, and its subcommands linked to their own headings.
// Hidden commands and the built-in help are left out. Text from the grammar
// is escaped, so no help text can open a link, a tag or a table cell.
[[nodiscard]] std::string markdown_reference(const Command& root);

}  // namespace yav::argparse
