#pragma once

#include <string>
#include <string_view>

#include "yav/cli/records.hpp"

// The one-line debug rendering of records:
//   Send { target: "target", from: Some("from"), reply_to: None, deferred: false }
namespace yav::cli {

// A text in double quotes with backslash escapes; bytes that are not UTF-8
// (possible in a path) are written as \xNN.
void append_debug_text(std::string& out, std::string_view text);

// Appends the rendering of `command` to `out`.
void append_debug(std::string& out, const Commands& command);

[[nodiscard]] std::string debug_string(const Commands& command);

}  // namespace yav::cli
