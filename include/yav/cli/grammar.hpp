#pragma once

#include "yav/argparse/command.hpp"

// The grammar of the yav command line.
namespace yav::cli {

// The whole grammar: "yav" with its subcommands, made from the records'
// declarations. It is one constant, made while compiling: a command refers
// to constant tables of arguments and subcommands, so obtaining it costs a
// reference and nothing can change it; errors point into it.
[[nodiscard]] const argparse::Command& root_command();

}  // namespace yav::cli
