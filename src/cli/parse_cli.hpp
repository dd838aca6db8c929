#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "argparse/help.hpp"
#include "argparse/result.hpp"
#include "cli/records.hpp"

namespace yav::cli {

// Parses a yav command line into its record. The first word is the program
// name. Pure: prints nothing, reads nothing else, keeps nothing.
[[nodiscard]] argparse::Result<Cli> parse_cli(std::span<const std::string_view> args);
// The same, with help and error texts laid out in `style` (width, colour).
[[nodiscard]] argparse::Result<Cli> parse_cli(std::span<const std::string_view> args, const argparse::Style& style);
[[nodiscard]] argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args);

}  // namespace yav::cli
