#pragma once

#include <string_view>

#include "yav/argparse/command.hpp"

// The grammar of the yav command line.
namespace yav::cli {

// The whole grammar: "yav" with its subcommands, made from the records'
// declarations. It is one constant, made while compiling: a command refers
// to constant tables of arguments and subcommands, so obtaining it costs a
// reference and nothing can change it; errors point into it.
[[nodiscard]] const argparse::Command& root_command();

// True exactly for the top-level names (no alias, not "help").
[[nodiscard]] bool has_top_level_subcommand(std::string_view name);

}  // namespace yav::cli
