#pragma once

#include <span>
#include <string_view>

#include "argparse/command.hpp"
#include "argparse/parse_result.hpp"
#include "argparse/result.hpp"

namespace argparse {

// Parses `words` against the grammar under `root`. The first word is the
// program name and is never read as an argument. Words are bytes: a value
// must be UTF-8 unless its argument is a path.
//
// The result refers to `root`'s declarations, so `root` must outlive it. An
// error holds no text: render_error shows it, against the same grammar.
[[nodiscard]] Result<ParseResult> parse(const Command& root, std::span<const std::string_view> words,
                                        ParseResult::Allocator allocator = {});

}  // namespace argparse
