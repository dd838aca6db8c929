#pragma once

#include <string>

#include "yav/argparse/record_rendering.hpp"
#include "yav/cli/records.hpp"

// The one-line debug rendering of yav's records:
//   Send { target: "target", from: Some("from"), reply_to: None, deferred: false }
// A whole command is rendered out of line, once for every program that
// prints one; a record or a value alone by the engine's templates.
namespace yav::cli {

using argparse::append_debug;
using argparse::append_debug_text;
using argparse::debug_string;

// Appends the rendering of `command` to `out`.
void append_debug(std::string& out, const Commands& command);

[[nodiscard]] std::string debug_string(const Commands& command);

}  // namespace yav::cli
