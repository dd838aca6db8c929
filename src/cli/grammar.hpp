#pragma once

#include <memory_resource>
#include <string_view>

#include "argparse/command.hpp"

// The grammar of the yav command line, built afresh for every parse.
namespace yav::cli {

// The whole grammar: "yav" with its 28 subcommands, in an arena of its own
// or, for a caller that keeps a whole parse in one arena, in `arena`.
[[nodiscard]] argparse::Command root_command();
[[nodiscard]] argparse::Command root_command(std::pmr::monotonic_buffer_resource& arena);

// Attaches the 28 top-level subcommands in their fixed order.
[[nodiscard]] argparse::Command add_top_level_subcommands(argparse::Command root);

// Attaches the 15 subcommands of `live` in their fixed order.
[[nodiscard]] argparse::Command add_live_subcommands(argparse::Command live);

// True exactly for the 28 top-level names (no alias, not "help").
[[nodiscard]] bool has_top_level_subcommand(std::string_view name);

}  // namespace yav::cli
