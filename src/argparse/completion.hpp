#pragma once

#include <string>

#include "argparse/command.hpp"

// Shell completion scripts generated from a grammar: the visible subcommands
// at every level, the long and short options of each command, and the help
// subcommand. Positional values and option values are left to the shell's
// default completion (file names). Hidden subcommands and aliases are walked
// through but never offered.
namespace argparse {

[[nodiscard]] std::string bash_completion(const Command& root);
[[nodiscard]] std::string zsh_completion(const Command& root);
[[nodiscard]] std::string fish_completion(const Command& root);

}  // namespace argparse
