#include "yav/cli/convert.hpp"

#include <array>
#include <optional>
#include <span>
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

template <class Variant>
Result<Variant> convert_chosen(ParseResult& result);

// How one field is taken: the argument it is parsed from, how a missing
// value is named, where the field lives in its record and the rule of its
// type. The record and the field are reached through void* so that every
// record is filled by one loop and each rule is one function per field type:
// only `place`, a one-line function, is made for each field, and the
// compiler and the static analyser see each rule once, not once a field.
// The table of a record is made from that record's declarations alone, so
// each `place` is handed the record it was made for.
struct FieldTaking {
    const argparse::Arg* arg;      // null for a field that holds a chosen subcommand
    std::string_view reported_as;  // for a missing value; a chosen subcommand reports its own errors
    void* (*place)(void* record);
    bool (*take)(ParseResult& result, const FieldTaking& field, void* target, std::optional<Error>& error);
};

// Moves the value of the field's argument into `target` (a T) by the rule of
// its type: a missing optional value is empty, missing words are no words,
// and a missing required value is an error.
template <class T>
bool take_value(ParseResult& result, const FieldTaking& field, void* target, std::optional<Error>& error) {
    T& value = *static_cast<T*>(target);
    if constexpr (std::is_same_v<T, Strings>) {
        value = result.take_strings(*field.arg).value_or(Strings{});
    } else if constexpr (is_optional<T>) {
        value = result.take_one<typename T::value_type>(*field.arg);
    } else {
        auto taken = result.take_one<T>(*field.arg);
        if (!taken) {
            error.emplace(Error::missing_field(root_path(), field.reported_as));
            return false;
        }
        value = std::move(*taken);
    }
    return true;
}

// Converts the subcommand chosen below into `target` (a Variant).
template <class Variant>
bool take_chosen(ParseResult& result, const FieldTaking& /*field*/, void* target, std::optional<Error>& error) {
    auto chosen = convert_chosen<Variant>(result);
    if (!chosen) {
        error = std::move(chosen).error();
        return false;
    }
    *static_cast<Variant*>(target) = std::move(chosen).value();
    return true;
}

// The field and its argument are constants here: the value is taken by the
// very argument the grammar declares, with no lookup by id.
template <class Record, class Declared>
consteval FieldTaking taking_of() {
    using T = typename Declared::type;
    constexpr auto place = [](void* record) -> void* { return &(static_cast<Record*>(record)->*Declared::member); };
    if constexpr (is_nested<Declared>) {
        return {nullptr, Declared::id, place, &take_chosen<T>};
    } else if constexpr (passed_by<Declared>) {
        return {nullptr, Declared::id, place, nullptr};
    } else {
        return {&argument_of<Declared>(), reported_name<Declared>(), place, &take_value<T>};
    }
}

template <class Record, class Declared>
inline constexpr FieldTaking taking = taking_of<Record, Declared>();

// The record's fields in declaration order. (Gathered from constants, not
// from calls: the analyser would otherwise follow every call into the
// grammar's compile-time checks, once for each record.)
template <class Record>
inline constexpr auto field_takings = []<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
    return std::array<FieldTaking, sizeof...(Index)>{taking<Record, FieldDeclaration<Record, Index>>...};
}
(std::make_index_sequence<field_count<Record>>{});

// Takes the fields of `record` in declaration order; the first missing one
// ends the record with its error.
std::optional<Error> fill_fields(ParseResult& result, void* record, std::span<const FieldTaking> fields) {
    std::optional<Error> error;
    for (const FieldTaking& field : fields) {
        if (!field.take(result, field, field.place(record), error)) {
            break;
        }
    }
    return error;
}

template <class Record>
std::optional<Error> fill_record(ParseResult& result, Record& record) {
    return fill_fields(result, &record, field_takings<Record>);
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
