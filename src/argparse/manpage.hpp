#pragma once

#include <string>

#include "argparse/command.hpp"

namespace argparse {

// A section 1 manual page (roff) for the program under `root`: its options
// and every visible command with its usage and arguments.
[[nodiscard]] std::string man_page(const Command& root);

}  // namespace argparse
