/*
 * Turns a command record back into the argument words that select and fill it.
 */
#include "yav/cli/command_line.hpp"

#include "yav/argparse/record_command_line.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {

argparse::Result<std::vector<std::string>> command_line(const Commands& command) {
    return argparse::command_line_choosing(root_command(), command);
}

}  // namespace yav::cli
