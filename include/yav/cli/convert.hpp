#pragma once

#include "yav/argparse/parse_result.hpp"
#include "yav/argparse/result.hpp"
#include "yav/cli/records.hpp"

// Turns parse results into records. A conversion consumes the result it is
// given: every value it reads and the chosen subcommand are taken out. The
// errors made here carry their kind and their fixed message, shown against
// the root command.
namespace yav::cli {

// The root: `command` is set when the chosen subcommand is a top-level one.
[[nodiscard]] argparse::Result<Cli> convert_cli(argparse::ParseResult& root);
// The chosen top-level subcommand and its fields.
[[nodiscard]] argparse::Result<Commands> convert_commands(argparse::ParseResult& root);
// The chosen subcommand of `live`, from the sub-result of `live`.
[[nodiscard]] argparse::Result<LiveCommands> convert_live(argparse::ParseResult& live);

}  // namespace yav::cli
