#pragma once

#include <concepts>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/result.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

// Parses a yav command line into its record. The first word is the program
// name. Pure: prints nothing, reads nothing else, keeps nothing.
[[nodiscard]] argparse::Result<Cli> parse_cli(std::span<const std::string_view> args);
[[nodiscard]] argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args);
// The arguments of main, as they come.
[[nodiscard]] argparse::Result<Cli> parse_cli(int argc, const char* const* argv);
// Any other range of words: the strings command_line gives, C strings, ...
// The words are viewed, not copied, so a range that makes each word afresh
// as an owning value (a string built on the fly) is refused while
// compiling: its views would dangle. (Range access from <iterator>, not the
// whole of <ranges>, which would cost every unit that includes this header a
// third of a second.)
template <class Words>
using WordOf = std::iter_reference_t<decltype(std::ranges::begin(std::declval<const Words&>()))>;
template <class Words>
concept word_range = requires(const Words& words) {
    { std::ranges::begin(words) } -> std::input_iterator;
    { std::ranges::end(words) } -> std::sentinel_for<decltype(std::ranges::begin(words))>;
}
&&std::convertible_to<WordOf<Words>, std::string_view> &&
    (std::is_reference_v<WordOf<Words>> || std::is_trivially_destructible_v<WordOf<Words>>);

template <word_range Words>
requires(!std::convertible_to<const Words&, std::span<const std::string_view>>)
    [[nodiscard]] argparse::Result<Cli> parse_cli(const Words& words) {
    std::vector<std::string_view> views;
    if constexpr (requires { std::ranges::size(words); }) {
        views.reserve(std::ranges::size(words));
    }
    for (auto&& word : words) {
        views.emplace_back(word);
    }
    return parse_cli(std::span<const std::string_view>(views));
}

// The candidates for the last word of a yav command line, the word under
// the cursor. `values` lists what the front end cannot know: the ids that
// exist for the hints `hint::perch` and `hint::live_agent`.
[[nodiscard]] std::vector<argparse::Candidate> complete_cli(std::span<const std::string_view> words,
                                                            const argparse::ValueSource& values = {});

// An error of parse_cli as its reader sees it, laid out in `style` (width,
// colour): the help or version asked for, or the framed error message.
[[nodiscard]] std::string error_text(const argparse::Error& error, const argparse::Style& style = {});

}  // namespace yav::cli
