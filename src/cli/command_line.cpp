#include "yav/cli/command_line.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "yav/argparse/utf8.hpp"
#include "yav/cli/declare.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {
namespace {

// A value as the word that gives it back.
template <class T>
std::string text_of(const T& value) {
    std::string text;
    argparse::ValueTrait<T>::append(text, value);
    return text;
}
// Why `text`, a value of `arg` in the command at the end of `path`, cannot be
// passed as a word that parses back to it; none when it can.
std::optional<argparse::Error> refusal(argparse::CommandPath path, const argparse::Arg& arg, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return argparse::Error::invalid_value(path, {&arg}, text, argparse::Refusal::nul_byte);
    }
    if (!arg.type->any_bytes && !argparse::utf8::is_valid(text)) {
        return argparse::Error::invalid_utf8(path, arg, text);
    }
    if (const argparse::Refusal why = argparse::refusal_of(*arg.type, text); why != argparse::Refusal::none) {
        return argparse::Error::invalid_value(path, {&arg}, text, why);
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

// Moves the words of a level to the end of `line`: options first, then a
// `--` when a positional would read as an option, then the positionals.
void append_level(std::vector<std::string>& line, Words& words) {
    line.insert(line.end(), words.options.begin(), words.options.end());
    if (words.positional_reads_as_option) {
        line.emplace_back("--");
    }
    line.insert(line.end(), words.positionals.begin(), words.positionals.end());
    words.options.clear();
    words.positionals.clear();
    words.positional_reads_as_option = false;
}

// One record's level being written, for the fields' rules.
struct Level {
    std::vector<std::string>& line;
    const std::vector<const argparse::Command*>& path;
    Words words;
};

// How one field is written: the argument it gives a value to, where the
// field lives in its record and the rule of its type. As in the conversion,
// records and values are reached through void* so that every record is
// written by one loop and each rule is one function per field type; only
// `place` is made for each field, from the record's own declarations.
struct FieldWriting {
    const argparse::Arg* arg;  // null for a field that holds a chosen subcommand
    const void* (*place)(const void* record);
    bool (*write)(Level& level, const FieldWriting& field, const void* value);
};

template <class Record>
bool append_record(std::vector<std::string>& line, std::vector<const argparse::Command*> path, const Record& record,
                   std::optional<argparse::Error>& refused);

// Adds `value` (a T) as the words of the field's argument.
template <class T>
bool write_value(Level& level, const FieldWriting& field, const void* value) {
    add_field(level.words, *field.arg, *static_cast<const T*>(value));
    return !level.words.refused;
}

// The record of the subcommand chosen below (a Variant) follows this level.
template <class Variant>
bool write_chosen(Level& level, const FieldWriting& /*field*/, const void* value) {
    append_level(level.line, level.words);
    return std::visit(
        [&](const auto& nested) { return append_record(level.line, level.path, nested, level.words.refused); },
        *static_cast<const Variant*>(value));
}

template <class Record, class Declared>
consteval FieldWriting writing_of() {
    using T = typename Declared::type;
    constexpr auto place = [](const void* record) -> const void* {
        return &(static_cast<const Record*>(record)->*Declared::member);
    };
    if constexpr (is_nested<Declared>) {
        return {nullptr, place, &write_chosen<T>};
    } else if constexpr (passed_by<Declared>) {
        return {nullptr, place, nullptr};
    } else {
        return {&argument_of<Declared>(), place, &write_value<T>};
    }
}
template <class Record, class Declared>
inline constexpr FieldWriting writing = writing_of<Record, Declared>();

// The record's fields in declaration order, gathered from constants.
template <class Record>
inline constexpr auto field_writings = []<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
    return std::array<FieldWriting, sizeof...(Index)>{writing<Record, FieldDeclaration<Record, Index>>...};
}
(std::make_index_sequence<field_count<Record>>{});

// Writes the fields of `record`, whose command is the end of `path`; false,
// with `refused` set, when a value cannot be passed.
bool append_fields(std::vector<std::string>& line, const std::vector<const argparse::Command*>& path,
                   const void* record, std::span<const FieldWriting> fields, std::optional<argparse::Error>& refused) {
    Level level{.line = line, .path = path, .words = {.command = path, .refused = refused}};
    bool passed = true;
    for (const FieldWriting& field : fields) {
        if (!field.write(level, field, field.place(record))) {
            passed = false;
            break;
        }
    }
    append_level(line, level.words);
    return passed;
}

// Appends the words of `record`, the record of the subcommand below the end
// of `path`; false, with `refused` set, when a value cannot be passed.
template <class Record>
bool append_record(std::vector<std::string>& line, std::vector<const argparse::Command*> path, const Record& record,
                   std::optional<argparse::Error>& refused) {
    path.push_back(path.back()->find_subcommand(subcommand_name<Record>));
    line.emplace_back(subcommand_name<Record>);
    return append_fields(line, path, &record, field_writings<Record>, refused);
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
