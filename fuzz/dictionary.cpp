// Writes the fuzzer's dictionary on stdout, made from the grammar, so a new
// subcommand, option or value type reaches the fuzzer without a list to keep:
// every command name and hidden alias, every long, hidden and short option
// name (an option's also with '=' after it), each value type's sample word,
// each whole-number type's limit and the number past it, and a few words no
// grammar holds. Each is a word of
// the fuzz input: a byte of length, then the word.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "yav/argparse/command.hpp"
#include "yav/argparse/value_types.hpp"
#include "yav/cli/grammar.hpp"

namespace {

using yav::argparse::ArgKind;
using yav::argparse::Command;

// Words that test the reading of numbers and words in general.
constexpr std::string_view fixed_words[] = {
    "--", "-", "0", "+7", "007", "-0", "-1", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
};
// Bytes a word may hold: a NUL, a byte UTF-8 never has, a combining mark.
constexpr std::string_view fixed_bytes[] = {std::string_view("\0", 1), "\xff", "\xcc\x81"};

class Dictionary {
public:
    void add_bytes(std::string_view bytes) {
        if (!added_.emplace(bytes).second) {
            return;
        }
        text_ += "e" + std::to_string(count_++) + "=\"";
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
                constexpr std::string_view hex = "0123456789abcdef";
                text_ += "\\x";
                text_ += hex[byte >> 4U];
                text_ += hex[byte & 0xfU];
            } else {
                text_ += c;
            }
        }
        text_ += "\"\n";
    }
    // A whole word of the input, its length byte first.
    void add_word(std::string_view word) {
        if (!word.empty() && word.size() <= std::numeric_limits<unsigned char>::max()) {
            add_bytes(std::string(1, static_cast<char>(word.size())) + std::string(word));
        }
    }
    void add_command(const Command& command) {
        add_word(command.name());
        add_word(command.hidden_alias_name());
        for (const auto& arg : command.all_arguments()) {
            add_word(arg.type->sample);
            if (arg.kind == ArgKind::positional) {
                continue;
            }
            const std::string equals = arg.kind == ArgKind::option ? "=" : "";
            for (const std::string_view name : {arg.long_name, arg.hidden_long_alias}) {
                if (!name.empty()) {
                    add_word("--" + std::string(name));
                    add_word("--" + std::string(name) + equals);
                }
            }
            if (arg.short_name != '\0') {
                add_word(std::string{'-', arg.short_name});
                add_word(std::string{'-', arg.short_name} + equals);
            }
        }
        for (const Command& child : command.subcommands()) {
            add_command(child);
        }
    }
    // The largest value of each whole-number type, and one more.
    template <class... WholeNumber>
    void add_limits() {
        const auto add = [this](std::string largest) {
            add_word(largest);
            // One more, in decimal: a largest value, 2^n - 1, never ends in 9.
            ++largest.back();
            add_word(largest);
        };
        (add(std::to_string(std::numeric_limits<WholeNumber>::max())), ...);
    }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::set<std::string, std::less<>> added_;
    std::string text_;
    int count_ = 0;
};

}  // namespace

int main() {
    Dictionary dictionary;
    dictionary.add_command(yav::cli::root_command());
    // The engine's whole-number types; a type of the definition's own adds
    // its sample word through the grammar.
    dictionary.add_limits<std::uint64_t, std::uint32_t>();
    for (const std::string_view word : fixed_words) {
        dictionary.add_word(word);
    }
    for (const std::string_view bytes : fixed_bytes) {
        dictionary.add_bytes(bytes);
    }
    const std::string& text = dictionary.text();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
