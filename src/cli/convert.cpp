#include "yav/cli/convert.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "yav/cli/declare.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {
namespace {

using argparse::Error;
using argparse::ParseResult;
using argparse::Result;
using argparse::SubcommandMatch;

// The conversion's errors are about the whole command line, so they are
// shown against the root.
argparse::CommandPath root_path() {
    static const argparse::Command* const root[] = {&root_command()};
    return root;
}

// Sets `error` in place: it is reached from every required field.
void set_missing_argument(std::optional<Error>& error, std::string_view reported_as) {
    error.emplace(Error::missing_field(root_path(), reported_as));
}

// Moves the value of `arg` into `target` by the rule of its type: a missing
// optional value is empty, missing words are no words, and a missing
// required value gives false. Not inlined: one copy per field type serves
// every field of that type.
template <class T>
[[gnu::noinline]] bool take_value(ParseResult& result, const argparse::Arg& arg, T& target) {
    if constexpr (std::is_same_v<T, Strings>) {
        target = result.take_strings(arg).value_or(Strings{});
    } else if constexpr (is_optional<T>) {
        target = result.take_one<typename T::value_type>(arg);
    } else {
        auto value = result.take_one<T>(arg);
        if (!value) {
            return false;
        }
        target = std::move(*value);
    }
    return true;
}

template <class Variant>
Result<Variant> convert_chosen(ParseResult& result);

// Takes one field out of `result`; false, with `error` set, when a required
// value is missing or the chosen subcommand below does not convert. The
// field and its argument are constants here: the value is taken by the very
// argument the grammar declares, with no lookup by id.
template <class Declared, class Record>
bool take_field(ParseResult& result, Record& record, std::optional<Error>& error) {
    auto& target = record.*Declared::member;
    if constexpr (is_nested<Declared>) {
        auto chosen = convert_chosen<typename Declared::type>(result);
        if (!chosen) {
            error = std::move(chosen).error();
            return false;
        }
        target = std::move(chosen).value();
    } else if (!take_value(result, argument_of<Declared>(), target)) {
        set_missing_argument(error, reported_name<Declared>());
        return false;
    }
    return true;
}

template <class Record>
using FieldTaker = bool (*)(ParseResult&, Record&, std::optional<Error>&);

// The record's fields, each with its own small function, in declaration
// order: a record is filled by a loop over a constant table rather than by
// every field's code unrolled into one function.
template <class Record>
inline constexpr auto field_takers = []<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
    return std::array<FieldTaker<Record>, sizeof...(Index)>{&take_field<FieldOf<Record, Index>, Record>...};
}
(std::make_index_sequence<field_count<Record>>{});

// Takes the record's fields in declaration order; the first missing one ends
// the record with its error.
template <class Record>
std::optional<Error> fill_record(ParseResult& result, Record& record) {
    std::optional<Error> error;
    for (const FieldTaker<Record> take : field_takers<Record>) {
        if (!take(result, record, error)) {
            break;
        }
    }
    return error;
}

// Builds alternative `Index` in place and fills it from `sub`.
template <class Variant, std::size_t Index>
Result<Variant> convert_as(ParseResult& sub) {
    Result<Variant> converted(std::in_place, std::in_place_index<Index>);
    if (auto error = fill_record(sub, std::get<Index>(converted.value()))) {
        converted = std::move(*error);
    }
    return converted;
}

// Selects the first alternative, in declaration order, whose subcommand is
// `name`, and converts `sub` into it.
template <class Variant, std::size_t... Index>
Result<Variant> convert_named(std::string_view name, ParseResult& sub, std::index_sequence<Index...> /*all*/) {
    using Converter = Result<Variant> (*)(ParseResult&);
    constexpr const auto& names = names_of<Variant>;
    static constexpr std::array<Converter, sizeof...(Index)> converters{&convert_as<Variant, Index>...};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return converters[i](sub);
        }
    }
    return Error::unknown_subcommand_record(root_path(), name);
}

template <class Variant>
Result<Variant> convert_chosen(ParseResult& result) {
    SubcommandMatch* const chosen = result.chosen_subcommand();
    if (chosen == nullptr) {
        return Error::missing_subcommand_record(root_path());
    }
    auto converted =
        convert_named<Variant>(chosen->name, chosen->result, std::make_index_sequence<std::variant_size_v<Variant>>{});
    // A conversion consumes what it reads, the chosen subcommand included: a
    // second conversion of the same result finds none.
    static_cast<void>(result.take_subcommand());
    return converted;
}

}  // namespace

Result<Cli> convert_cli(ParseResult& root) {
    const auto name = root.subcommand_name();
    if (!name || !has_top_level_subcommand(*name)) {
        return Cli{};
    }
    auto command = convert_commands(root);
    if (!command) {
        return std::move(command).error();
    }
    return Cli{std::move(command).value()};
}

Result<Commands> convert_commands(ParseResult& root) {
    return convert_chosen<Commands>(root);
}

Result<LiveCommands> convert_live(ParseResult& live) {
    return convert_chosen<LiveCommands>(live);
}

}  // namespace yav::cli
