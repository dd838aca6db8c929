#include "cli/command_line.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "cli/declare.hpp"

namespace yav::cli {
namespace {

std::string text_of(const std::string& value) {
    return value;
}
std::string text_of(const argparse::Path& value) {
    return value.native();
}
std::string text_of(std::uint64_t value) {
    return std::to_string(value);
}
std::string text_of(std::uint32_t value) {
    return std::to_string(value);
}

// The words of one command level: options first, then its positionals.
struct Words {
    std::vector<std::string> options;
    std::vector<std::string> positionals;
    bool positional_reads_as_option = false;

    void add_positional(std::string word, bool counts_for_dashes) {
        if (counts_for_dashes && word.size() > 1 && word.front() == '-') {
            positional_reads_as_option = true;
        }
        positionals.push_back(std::move(word));
    }
};

template <class Value>
void add_field(Words& words, const argparse::Arg& arg, const Value& value) {
    using argparse::ArgKind;
    if constexpr (std::is_same_v<Value, bool>) {
        if (value) {
            words.options.push_back("--" + std::string(arg.long_name));
        }
    } else if constexpr (is_optional<Value>) {
        if (value) {
            add_field(words, arg, *value);
        }
    } else if constexpr (std::is_same_v<Value, Strings>) {
        // After the first word of a trailing list every word is taken as it is.
        for (std::size_t i = 0; i < value.size(); ++i) {
            words.add_positional(value[i], i == 0);
        }
    } else if (arg.kind == ArgKind::option) {
        std::string text = text_of(value);
        // An option that holds its declared default says nothing; one
        // without a default is always written, empty or not.
        if (arg.default_value.empty() || text != arg.default_value) {
            words.options.push_back("--" + std::string(arg.long_name) + "=" + text);
        }
    } else {
        words.add_positional(text_of(value), true);
    }
}

void append_level(std::vector<std::string>& line, Words& words) {
    line.insert(line.end(), words.options.begin(), words.options.end());
    if (words.positional_reads_as_option) {
        line.emplace_back("--");
    }
    line.insert(line.end(), words.positionals.begin(), words.positionals.end());
}

template <class Record>
void append_record(std::vector<std::string>& line, const Record& record) {
    line.emplace_back(declaration_of<Record>.settings.name);
    Words words;
    for_each_field<Record>([&](const auto& field) {
        using Declared = std::remove_cvref_t<decltype(field)>;
        if constexpr (is_nested<Declared>) {
            // The nested record of a chosen subcommand follows this level.
            append_level(line, words);
            words = Words{};
            std::visit([&](const auto& nested) { append_record(line, nested); }, record.*Declared::member);
        } else {
            add_field(words, field.arg, record.*Declared::member);
        }
    });
    append_level(line, words);
}

}  // namespace

std::vector<std::string> command_line(const Commands& command) {
    std::vector<std::string> line{"yav"};
    std::visit([&line](const auto& record) { append_record(line, record); }, command);
    return line;
}

}  // namespace yav::cli
