#pragma once

// The two properties completion must hold, checked against the parser's
// outcomes rather than against completion's own reasoning:
//  - sound: every subcommand or option offered, appended to the line, gives
//    a line that parses, or fails only with an error more words can cure,
//    and an offered option is read as that option (taking it twice is
//    refused), never swallowed as a value or a trailing word;
//  - complete: every visible subcommand and option the parser would accept
//    at that point is offered.
// Shared by the engine's tests, the yav tests and the fuzz target, compiled
// once (completion_properties.cpp).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/command.hpp"
#include "yav/argparse/completion.hpp"

namespace yav::argparse::properties {

using Words = std::vector<std::string_view>;

// `line` followed by `more`.
[[nodiscard]] Words with(Words line, std::initializer_list<std::string_view> more);
// The words quoted, for failure messages.
[[nodiscard]] std::string joined(const Words& words);

// Every visible name in the grammar: listed subcommands, and the short and
// long names of every command's options (hidden aliases excluded).
struct Universe {
    std::vector<std::string> subcommands;
    std::vector<std::string> options;
};
[[nodiscard]] Universe universe_of(const Command& root);

// The first violation of either property at the point after `line` (program
// name first), or an empty text. `cursor` is the partial word typed.
[[nodiscard]] std::string check_sound(const Command& root, const Words& line, std::string_view cursor,
                                      const ValueSource& values = {});
[[nodiscard]] std::string check_complete(const Command& root, const Universe& universe, const Words& line);

// Both properties at every prefix of `line`, with the cursor word empty, a
// dash or two, and the first letter of the word that follows.
[[nodiscard]] std::string check_every_prefix(const Command& root, const Universe& universe, const Words& line,
                                             const ValueSource& values = {});

// Both properties on `rounds` lines built by taking one offered word after
// another (options and values from `values` included), or one of
// `plain_words` now and then and where only a plain value fits. The first
// violation, or an empty text.
[[nodiscard]] std::string check_generated_lines(const Command& root, const ValueSource& values, unsigned seed,
                                                int rounds, std::span<const std::string_view> plain_words);

}  // namespace yav::argparse::properties
