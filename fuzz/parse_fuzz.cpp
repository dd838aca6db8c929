// Coverage-guided fuzzing of parse_cli and of completion. The input is the
// argument vector after "yav" as length-prefixed words (a byte of length,
// then that many bytes), so a word can hold any byte, NUL included. Every
// input must give exactly one outcome, and the same one when parsed again:
//  - a record renders as one line of valid UTF-8, and its command_line
//    parses back to an equal record;
//  - an error or help, rendered at several widths with and without colour,
//    is valid UTF-8 with no raw control, C1, bidirectional or line-separator
//    character, has no line wider than the width as a terminal draws it
//    (wide characters taking two columns), and is no longer than its framing
//    plus the escaped input; an error also keeps the word at fault, read
//    across its line breaks, and starts no continuation line at the margin;
//  - what completion offers for the last word parses (sound), and every
//    visible subcommand and option that parses after the line is offered
//    (complete);
//  - the bytes read as a fish line give words, the last of them the line's end.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "completion_properties.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/shells/fish.hpp"
#include "yav/argparse/utf8.hpp"
#include "yav/cli/command_line.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace {

std::vector<std::string_view> words_of(std::string_view input) {
    std::vector<std::string_view> words{"yav"};
    while (!input.empty()) {
        const auto length = std::min<std::size_t>(static_cast<unsigned char>(input.front()), input.size() - 1);
        words.push_back(input.substr(1, length));
        input.remove_prefix(1 + length);
    }
    return words;
}

// The text without its colour: every "ESC [ ... m" removed.
std::string without_colour(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '\x1b' && pos + 1 < text.size() && text[pos + 1] == '[') {
            const std::size_t end = text.find('m', pos);
            if (end == std::string_view::npos) {
                std::abort();  // a style that never ends
            }
            pos = end;
            continue;
        }
        out.push_back(text[pos]);
    }
    return out;
}

// A character that could steer a terminal or make text read otherwise than
// it is: C0 controls but the line feed, DEL, C1 controls, bidirectional
// marks and overrides, line and paragraph separators.
bool steers(char32_t c) {
    return (c < 0x20 && c != '\n') || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

// The text with its spaces and line breaks taken out: a word broken across
// lines reads whole again.
std::string without_blanks(std::string_view text) {
    std::string out;
    std::ranges::copy_if(text, std::back_inserter(out), [](char c) { return c != ' ' && c != '\n'; });
    return out;
}

void check_error_text(const yav::argparse::Error& error, std::string_view text, std::size_t width, std::size_t bound) {
    const std::string plain = without_colour(text);
    if (!yav::argparse::utf8::is_valid(plain) || plain.size() > bound) {
        std::abort();
    }
    // No line runs past the width, so the terminal never wraps one itself.
    for (std::size_t start = 0; start < plain.size();) {
        const std::size_t end = std::min(plain.find('\n', start), plain.size());
        if (yav::argparse::utf8::display_width(std::string_view(plain).substr(start, end - start)) > width) {
            std::abort();
        }
        start = end + 1;
    }
    for (std::size_t pos = 0; pos < plain.size();) {
        const yav::argparse::utf8::Step step = yav::argparse::utf8::decode(plain, pos);
        if (steers(step.code_point)) {
            std::abort();
        }
        pos += step.length;
    }
    if (error.kind == yav::argparse::ErrorKind::display_help ||
        error.kind == yav::argparse::ErrorKind::display_version ||
        error.kind == yav::argparse::ErrorKind::display_help_on_empty) {
        return;
    }
    // A missing value's message quotes the word after the option only in its
    // tip, which is given only where the line so mended would parse.
    const bool quotes_word =
        error.kind != yav::argparse::ErrorKind::value_required || error.tip != yav::argparse::Tip::none;
    if (!error.word.empty() && quotes_word &&
        without_blanks(plain).find(without_blanks(yav::argparse::quoted(error.word))) == std::string::npos) {
        std::abort();  // the word at fault, cut short or garbled
    }
    // Only the message's own lines start at the margin: "error: " first, one
    // usage line and one closing line (typed text could read as any of them).
    std::size_t usage = 0;
    std::size_t more = 0;
    for (std::size_t start = 0; start < plain.size();) {
        const std::size_t end = plain.find('\n', start);
        const std::string_view line = std::string_view(plain).substr(start, end - start);
        const bool own = line.empty() || line.front() == ' ' || (start == 0 && line.starts_with("error: ")) ||
                         (line.starts_with("Usage: ") && ++usage == 1) || (line.starts_with("For more") && ++more == 1);
        if (!own) {
            std::abort();
        }
        start = end == std::string::npos ? plain.size() : end + 1;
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
        if (rendering.find('\n') != std::string::npos || !yav::argparse::utf8::is_valid(rendering)) {
            std::abort();  // a record must render as one line of valid UTF-8
        }
        if (command) {
            // The record's own command line parses back to an equal record,
            // unless a value holds a NUL byte, which no program argument can.
            const auto written = yav::cli::command_line(*command);
            if (!written) {
                if (std::ranges::none_of(
                        words, [](std::string_view word) { return word.find('\0') != std::string_view::npos; })) {
                    std::abort();
                }
                return rendering;
            }
            const std::vector<std::string>& line = written.value();
            const std::vector<std::string_view> again(line.begin(), line.end());
            const auto reparsed = yav::cli::parse_cli(again);
            if (!reparsed || reparsed->command != command) {
                std::abort();
            }
        }
        return rendering;
    }
    const yav::argparse::Error& error = outcome.error();
    // A message quotes the words it was given, escaped, inside fixed framing;
    // a tip may repeat the offending word twice more. Anything longer is a
    // blow-up. Narrow widths add an indent a line.
    constexpr std::size_t framing = 16 * 1024;
    constexpr std::size_t widest_escape = 6;  // one byte as \u{1f}
    constexpr std::size_t tip_repeats = 2;
    const std::size_t bound = 2 * framing + widest_escape * (input_size + tip_repeats * longest_word);
    for (const std::size_t width :
         {std::size_t{20}, std::size_t{33}, std::size_t{40}, std::size_t{80}, std::size_t{100}}) {
        for (const bool colour : {false, true}) {
            check_error_text(error, yav::cli::error_text(error, {.width = width, .colour = colour}), width, bound);
        }
    }
    return std::string(yav::argparse::kind_name(error.kind)) + ": " + yav::cli::error_text(error);
}

void check_completion(const std::vector<std::string_view>& words) {
    static const yav::argparse::Command root = yav::cli::root_command();
    static const yav::argparse::properties::Universe universe = yav::argparse::properties::universe_of(root);
    const std::vector<std::string_view> before(words.begin(), words.end() - 1);
    if (!yav::argparse::properties::check_sound(root, before, words.back()).empty() ||
        !yav::argparse::properties::check_complete(root, universe, words).empty()) {
        std::abort();
    }
}

// The same bytes as the line fish's script hands over: read to its end, with
// a word under the cursor that is the line's last text as typed; or, when
// fish would refuse the line (over an escape, a ')' or '}', a redirection),
// no words at all.
void check_fish_line(std::string_view line) {
    const yav::argparse::FishLine read = yav::argparse::read_fish_line(line);
    if (!line.ends_with(read.typed) ||
        (read.words.empty() && (!read.typed.empty() || line.find_first_of("\\)}<>") == std::string_view::npos))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);  // NOLINT
    const std::vector<std::string_view> words = words_of(input);
    if (outcome_of(words, size) != outcome_of(words, size)) {
        std::abort();  // parsing is pure: the same words give the same outcome
    }
    if (words.size() > 1) {
        check_completion(words);
    }
    check_fish_line(input);
    return 0;
}
