#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "yav/argparse/command.hpp"
#include "yav/argparse/parse_result.hpp"
#include "yav/argparse/result.hpp"

namespace yav::argparse {

// Parses `words` against the grammar under `root`. The first word is the
// program name and is never read as an argument. Words are bytes: a value
// must be UTF-8 unless its argument is a path.
//
// The result refers to `root`'s declarations, so `root` must outlive it. An
// error holds no text: render_error shows it, against the same grammar.
[[nodiscard]] Result<ParseResult> parse(const Command& root, std::span<const std::string_view> words,
                                        ParseResult::Allocator allocator = {});

enum class CursorStatus : std::uint8_t {
    closed,          // a word before the cursor already ends the parse: an error, help or the version
    values_refused,  // the words read, but a value among them is refused: only help or the version can still end well
    open,            // the words read, and every value so far is good
};

// What the words before the cursor leave for the word under it: the parser's
// own state, so that what completion offers and what parses cannot differ.
struct CursorContext {
    CursorStatus status = CursorStatus::closed;
    std::vector<const Command*> path;  // the commands chosen, root first
    std::vector<const Arg*> given;     // the last command's arguments given already, by any name
    // The cursor word is a value of this option, after `value_prefix` bytes
    // ("--name=" or "-n"; none when the option is the previous word).
    const Arg* value_of = nullptr;
    std::size_t value_prefix = 0;
    const Arg* positional = nullptr;           // what a free word would fill
    bool subcommand_may_come = false;          // a free word may name a subcommand
    bool options_ended = false;                // after "--" or once trailing words began, every word is a value
    std::vector<std::string_view> help_words;  // under `help`: the words naming its target so far
};

// Parses `words` up to the last one, the word under the cursor (possibly
// empty or partial). The first word is the program name.
[[nodiscard]] CursorContext parse_to_cursor(const Command& root, std::span<const std::string_view> words);

}  // namespace yav::argparse
