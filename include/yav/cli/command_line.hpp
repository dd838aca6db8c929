#pragma once

#include <string>
#include <vector>

#include "yav/argparse/result.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

// The argument vector, program name first, that parse_cli turns back into a
// record equal to `command`: canonical names, long options in their
// `--name=value` form (safe for any value), `--` before the positionals when
// one of them would otherwise read as an option, and an option left out when
// it holds its default. It is made from the same field declarations the
// parser reads, so the two cannot drift apart.
//
// A record no line can carry is refused, naming the subcommand and the field:
// a text holding a NUL byte (a program's argument ends at the first, so the
// program started would get another record), a text that is not UTF-8, or an
// empty path. parse_cli never gives such a record.
[[nodiscard]] argparse::Result<std::vector<std::string>> command_line(const Commands& command);

}  // namespace yav::cli
