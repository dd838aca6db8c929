#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argparse/completion.hpp"
#include "argparse/help.hpp"
#include "argparse/result.hpp"
#include "cli/records.hpp"

namespace yav::cli {

// Parses a yav command line into its record. The first word is the program
// name. Pure: prints nothing, reads nothing else, keeps nothing.
[[nodiscard]] argparse::Result<Cli> parse_cli(std::span<const std::string_view> args);
[[nodiscard]] argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args);

// The candidates for the last word of a yav command line, the word under
// the cursor. `values` lists what the front end cannot know: the ids that
// exist for the hints `hint::perch` and `hint::live_agent`.
[[nodiscard]] std::vector<argparse::Candidate> complete_cli(std::span<const std::string_view> words,
                                                            const argparse::ValueSource& values = {});

// An error of parse_cli as its reader sees it, laid out in `style` (width,
// colour): the help or version asked for, or the framed error message.
[[nodiscard]] std::string error_text(const argparse::Error& error, const argparse::Style& style = {});

}  // namespace yav::cli
