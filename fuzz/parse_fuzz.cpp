// Coverage-guided fuzzing of parse_cli: the input, split at NUL bytes, is the
// argument vector after "yav". Every input must give exactly one outcome that
// renders as valid UTF-8, and the same outcome when parsed again; a record's
// command_line must parse back to an equal record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "argparse/utf8.hpp"
#include "cli/command_line.hpp"
#include "cli/parse_cli.hpp"
#include "cli/render.hpp"

namespace {

std::vector<std::string_view> words_of(std::string_view input) {
    std::vector<std::string_view> words{"yav"};
    while (true) {
        const std::size_t end = input.find('\0');
        words.push_back(input.substr(0, end));
        if (end == std::string_view::npos) {
            return words;
        }
        input.remove_prefix(end + 1);
    }
}

// The outcome as text: the record's rendering or the error's kind and message.
std::string outcome_of(std::span<const std::string_view> words, std::size_t input_size) {
    std::size_t longest_word = 0;
    for (const std::string_view word : words) {
        longest_word = std::max(longest_word, word.size());
    }
    const auto outcome = yav::cli::parse_cli(words);
    if (outcome.has_value()) {
        const auto& command = outcome.value().command;
        const std::string rendering = command ? yav::cli::debug_string(*command) : "None";
        if (rendering.find('\n') != std::string::npos || !argparse::utf8::is_valid(rendering)) {
            std::abort();  // a record must render as one line of valid UTF-8
        }
        if (command) {
            // The record's own command line parses back to an equal record.
            const std::vector<std::string> line = yav::cli::command_line(*command);
            const std::vector<std::string_view> again(line.begin(), line.end());
            const auto reparsed = yav::cli::parse_cli(again);
            if (!reparsed || !reparsed.value().command ||
                yav::cli::debug_string(*reparsed.value().command) != rendering) {
                std::abort();
            }
        }
        return rendering;
    }
    const argparse::Error& error = outcome.error();
    if (!argparse::utf8::is_valid(yav::cli::error_text(error))) {
        std::abort();  // every message must be valid UTF-8
    }
    // A message quotes the words it was given, escaped, inside fixed framing;
    // a tip may repeat the one offending word twice more (the tip for a value
    // that starts with '-' shows it, then the form that passes it). Anything
    // longer is a blow-up.
    constexpr std::size_t framing = 16 * 1024;
    constexpr std::size_t widest_escape = 6;  // one byte as \u{1f}
    constexpr std::size_t tip_repeats = 2;
    if (yav::cli::error_text(error).size() > framing + widest_escape * (input_size + tip_repeats * longest_word)) {
        std::abort();
    }
    return std::string(argparse::kind_name(error.kind)) + ": " + yav::cli::error_text(error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);  // NOLINT
    const std::vector<std::string_view> words = words_of(input);
    if (outcome_of(words, size) != outcome_of(words, size)) {
        std::abort();  // parsing is pure: the same words give the same outcome
    }
    return 0;
}
