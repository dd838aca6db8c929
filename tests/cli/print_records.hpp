#pragma once

#include <ostream>

#include "yav/cli/records.hpp"
#include "yav/cli/render.hpp"

// GoogleTest shows a record that failed a comparison as its one-line rendering.
namespace yav::cli {

inline void PrintTo(const Commands& command, std::ostream* out) {
    *out << debug_string(command);
}

inline void PrintTo(const Cli& cli, std::ostream* out) {
    *out << (cli.command ? debug_string(*cli.command) : "Cli { command: None }");
}

}  // namespace yav::cli
