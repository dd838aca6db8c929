#pragma once

#include <string>
#include <vector>

#include "cli/records.hpp"

namespace yav::cli {

// The argument vector, program name first, that parse_cli turns back into a
// record equal to `command`: canonical names, long options in their
// `--name=value` form (safe for any value), `--` before the positionals when
// one of them would otherwise read as an option, and an option left out when
// it holds its default. It is made from the same field declarations the
// parser reads, so the two cannot drift apart. `command` must be a record
// parse_cli can give: its texts valid UTF-8 and its path not empty.
[[nodiscard]] std::vector<std::string> command_line(const Commands& command);

}  // namespace yav::cli
