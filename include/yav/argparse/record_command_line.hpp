#pragma once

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

#include "yav/argparse/command.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/result.hpp"
#include "yav/argparse/value_types.hpp"

// A program's record turned back into the argument vector, program name
// first, that its parse turns into an equal record: canonical names, long
// options in their `--name=value` form (safe for any value), `--` before the
// positionals when one of them would otherwise read as an option, and an
// option left out when it holds its default. It is made from the same field
// declarations the parser reads, so the two cannot drift apart.
//
// A record no line can carry is refused, naming the subcommand and the field:
// a text holding a NUL byte (a program's argument ends at the first, so the
// program started would get another record), a text that is not UTF-8, or a
// value its type refuses (an empty path). A parse never gives such a record.
namespace yav::argparse {

namespace writing {

// The words of one command level: options first, then its positionals.
struct Words {
    CommandPath command;  // for errors
    std::optional<Error>& refused;
    std::vector<std::string> options{};
    std::vector<std::string> positionals{};
    bool positional_reads_as_option = false;

    // False, with `refused` set, when `text` cannot be passed as a word of `arg`.
    bool passes(const Arg& arg, std::string_view text);
    void add_positional(std::string word, bool counts_for_dashes);
    // Adds one value's words: an option's `--name=value` unless it holds
    // the default, or a positional.
    void add_value(const Arg& arg, std::string text);
    void add_flag(const Arg& arg);
};

// Adds the words of a field holding `value`.
template <class Value>
void add_field(Words& words, const Arg& arg, const Value& value) {
    if constexpr (std::is_same_v<Value, bool>) {
        if (value) {
            words.add_flag(arg);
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
    } else {
        std::string text;
        ValueTrait<Value>::append(text, value);
        words.add_value(arg, std::move(text));
    }
}

// Moves the words of a level to the end of `line`: options first, then a
// `--` when a positional would read as an option, then the positionals.
void append_level(std::vector<std::string>& line, Words& words);

// One record's level being written, for the fields' rules.
struct Level {
    std::vector<std::string>& line;
    const std::vector<const Command*>& path;
    Words words;
};

// How one field is written: the argument it gives a value to, where the
// field lives in its record and the rule of its type. As in the conversion,
// records and values are reached through void* so that every record is
// written by one loop and each rule is one function per field type; only
// `place` is made for each field, from the record's own declarations.
struct FieldWriting {
    const Arg* arg;  // null for a field that holds a chosen subcommand
    const void* (*place)(const void* record);
    bool (*write)(Level& level, const FieldWriting& field, const void* value);
};

// Writes the fields of `record`, whose command is the end of `path`; false,
// with `refused` set, when a value cannot be passed.
bool append_fields(std::vector<std::string>& line, const std::vector<const Command*>& path, const void* record,
                   std::span<const FieldWriting> fields, std::optional<Error>& refused);

template <class Record>
bool append_record(std::vector<std::string>& line, std::vector<const Command*> path, const Record& record,
                   std::optional<Error>& refused);

// Adds `value` (a T) as the words of the field's argument.
template <class T>
bool write_value(Level& level, const FieldWriting& field, const void* value) {
    add_field(level.words, *field.arg, *static_cast<const T*>(value));
    return !level.words.refused;
}

// The record of the subcommand chosen below (a T: a variant, or an optional
// of one) follows this level.
template <class T>
bool write_chosen(Level& level, const FieldWriting& /*field*/, const void* value) {
    append_level(level.line, level.words);
    const T& chosen = *static_cast<const T*>(value);
    const auto below = [&](const auto& nested) {
        return append_record(level.line, level.path, nested, level.words.refused);
    };
    if constexpr (is_optional<T>) {
        return !chosen || std::visit(below, *chosen);
    } else {
        return std::visit(below, chosen);
    }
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

// Appends the words of `record`, the record of the subcommand below the end
// of `path`; false, with `refused` set, when a value cannot be passed.
template <class Record>
bool append_record(std::vector<std::string>& line, std::vector<const Command*> path, const Record& record,
                   std::optional<Error>& refused) {
    path.push_back(path.back()->find_subcommand(subcommand_name<Record>));
    line.emplace_back(subcommand_name<Record>);
    return append_fields(line, path, &record, field_writings<Record>, refused);
}

}  // namespace writing

// The words of `root`, a program's root record, whose grammar is `grammar`
// (grammar_of<Root>).
template <class Root>
Result<std::vector<std::string>> command_line_of(const Command& grammar, const Root& root) {
    std::vector<std::string> line{std::string(grammar.name())};
    std::optional<Error> refused;
    writing::append_fields(line, {&grammar}, &root, writing::field_writings<Root>, refused);
    if (refused) {
        return std::move(*refused);
    }
    return line;
}

// The words of the line that chooses `chosen`, one of the records of the
// subcommands below the root `grammar`, and nothing else.
template <class Variant>
Result<std::vector<std::string>> command_line_choosing(const Command& grammar, const Variant& chosen) {
    std::vector<std::string> line{std::string(grammar.name())};
    std::optional<Error> refused;
    std::visit([&](const auto& record) { writing::append_record(line, {&grammar}, record, refused); }, chosen);
    if (refused) {
        return std::move(*refused);
    }
    return line;
}

}  // namespace yav::argparse
