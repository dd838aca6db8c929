#include "yav/cli/command_line.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "yav/argparse/help.hpp"
#include "yav/argparse/utf8.hpp"
#include "yav/cli/declare.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {
namespace {

// A value as the word that gives it back.
template <class T>
std::string text_of(const T& value) {
    std::string text;
    argparse::ValueTrait<*argparse::value_type_holding<T>>::append(text, value);
    return text;
}
// Why `text`, a value of `arg` in the command at the end of `path`, cannot be
// passed as a word that parses back to it; none when it can.
std::optional<argparse::Error> refusal(argparse::CommandPath path, const argparse::Arg& arg, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return argparse::Error::invalid_value(path, {&arg}, text, argparse::Refusal::nul_byte);
    }
    if (arg.type == argparse::ValueType::path) {
        if (text.empty()) {
            return argparse::Error::invalid_value(path, {&arg}, text, argparse::Refusal::empty_path);
        }
    } else if (!argparse::utf8::is_valid(text)) {
        return argparse::Error::invalid_utf8(path, &arg, text);
    }
    return std::nullopt;
}

// The words of one command level: options first, then its positionals.
struct Words {
    argparse::CommandPath command;  // for errors
    std::optional<argparse::Error>& refused;
    std::vector<std::string> options{};
    std::vector<std::string> positionals{};
    bool positional_reads_as_option = false;

    // False, with `refused` set, when `text` cannot be passed as a word.
    bool passes(const argparse::Arg& arg, std::string_view text) {
        if (!refused) {
            refused = refusal(command, arg, text);
        }
        return !refused;
    }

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
        for (std::size_t i = 0; i < value.size() && words.passes(arg, value[i]); ++i) {
            words.add_positional(value[i], i == 0);
        }
    } else if (std::string text = text_of(value); !words.passes(arg, text)) {
        return;
    } else if (arg.kind == ArgKind::option) {
        // An option that holds its declared default says nothing; one
        // without a default is always written, empty or not.
        if (arg.default_value.empty() || text != arg.default_value) {
            words.options.push_back("--" + std::string(arg.long_name) + "=" + text);
        }
    } else {
        words.add_positional(std::move(text), true);
    }
}

void append_level(std::vector<std::string>& line, Words& words) {
    line.insert(line.end(), words.options.begin(), words.options.end());
    if (words.positional_reads_as_option) {
        line.emplace_back("--");
    }
    line.insert(line.end(), words.positionals.begin(), words.positionals.end());
}

// Appends the words of `record`, the record of the subcommand below the end
// of `path`; false, with `refused` set, when a value cannot be passed.
template <class Record>
bool append_record(std::vector<std::string>& line, std::vector<const argparse::Command*> path, const Record& record,
                   std::optional<argparse::Error>& refused) {
    path.push_back(path.back()->find_subcommand(subcommand_name<Record>));
    line.emplace_back(subcommand_name<Record>);
    Words words{.command = path, .refused = refused};
    const bool passed = for_each_field<Record>([&](const auto& field) {
        using Declared = std::remove_cvref_t<decltype(field)>;
        if constexpr (is_nested<Declared>) {
            // The nested record of a chosen subcommand follows this level.
            append_level(line, words);
            words.options.clear();
            words.positionals.clear();
            words.positional_reads_as_option = false;
            return std::visit([&](const auto& nested) { return append_record(line, path, nested, refused); },
                              record.*Declared::member);
        } else {
            add_field(words, argument_of<Declared>(), record.*Declared::member);
            return !refused;
        }
    });
    append_level(line, words);
    return passed;
}

}  // namespace

argparse::Result<std::vector<std::string>> command_line(const Commands& command) {
    std::vector<std::string> line{"yav"};
    std::optional<argparse::Error> refused;
    std::visit([&](const auto& record) { append_record(line, {&root_command()}, record, refused); }, command);
    if (refused) {
        return std::move(*refused);
    }
    return line;
}

}  // namespace yav::cli
