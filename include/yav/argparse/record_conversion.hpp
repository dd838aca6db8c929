#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "yav/argparse/arena.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/parse_result.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/argparse/result.hpp"

// Turns parse results into a program's own records. A conversion consumes
// the result it is given: every value it reads and the chosen subcommand
// are taken out. Its errors are about the whole line, so they are shown
// against the root command.
namespace yav::argparse {

template <class Variant>
Result<Variant> convert_chosen(ParseResult& result, CommandPath root);

namespace conversion {

// How one field is taken: the argument it is parsed from, how a missing
// value is named, where the field lives in its record and the rule of its
// type. The record and the field are reached through void* so that every
// record is filled by one loop and each rule is one function per field type:
// only `place`, a one-line function, is made for each field, and the
// compiler and the static analyser see each rule once, not once a field.
// The table of a record is made from that record's declarations alone, so
// each `place` is handed the record it was made for.
struct FieldTaking;

// What every field of one conversion shares: the root its errors are shown
// against, and the first error.
struct Taking {
    CommandPath root;
    std::optional<Error> error{};
};

struct FieldTaking {
    const Arg* arg;                // null for a field that holds a chosen subcommand
    std::string_view reported_as;  // for a missing value; a chosen subcommand reports its own errors
    void* (*place)(void* record);
    bool (*take)(ParseResult& result, const FieldTaking& field, void* target, Taking& taking);
};

// Moves the value of the field's argument into `target` (a T) by the rule of
// its type: a missing optional value is empty, missing words are no words,
// and a missing required value is an error.
template <class T>
bool take_value(ParseResult& result, const FieldTaking& field, void* target, Taking& taking) {
    T& value = *static_cast<T*>(target);
    if constexpr (std::is_same_v<T, Strings>) {
        value = result.take_strings(*field.arg).value_or(Strings{});
    } else if constexpr (is_optional<T>) {
        value = result.take_one<typename T::value_type>(*field.arg);
    } else {
        auto taken = result.take_one<T>(*field.arg);
        if (!taken) {
            taking.error.emplace(Error::missing_field(taking.root, field.reported_as));
            return false;
        }
        value = std::move(*taken);
    }
    return true;
}

template <class Variant, std::size_t... Index>
bool names_an_alternative(std::string_view name, std::index_sequence<Index...> /*all*/);

// Converts the subcommand chosen below into `target` (a T: a Variant, or an
// optional of one, left empty when none of its subcommands was chosen).
template <class T>
bool take_chosen(ParseResult& result, const FieldTaking& /*field*/, void* target, Taking& taking) {
    using Variant = typename value_held<T>::type;
    if constexpr (is_optional<T>) {
        const std::optional<std::string_view> name = result.subcommand_name();
        if (!name || std::ranges::find(names_of<Variant>, *name) == names_of<Variant>.end()) {
            static_cast<T*>(target)->reset();
            return true;
        }
    }
    auto chosen = convert_chosen<Variant>(result, taking.root);
    if (!chosen) {
        taking.error = std::move(chosen).error();
        return false;
    }
    if constexpr (is_optional<T>) {
        // Built in place: assigning would make the variant's assignment too.
        static_cast<T*>(target)->emplace(std::move(chosen).value());
    } else {
        *static_cast<T*>(target) = std::move(chosen).value();
    }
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
std::optional<Error> fill_fields(ParseResult& result, CommandPath root, void* record,
                                 std::span<const FieldTaking> fields);

template <class Record>
std::optional<Error> fill_record(ParseResult& result, CommandPath root, Record& record) {
    return fill_fields(result, root, &record, field_takings<Record>);
}

// Builds alternative `Index` in place and fills it from `sub`.
template <class Variant, std::size_t Index>
Result<Variant> convert_as(ParseResult& sub, CommandPath root) {
    Result<Variant> converted(std::in_place, std::in_place_index<Index>);
    if (auto error = fill_record(sub, root, std::get<Index>(converted.value()))) {
        converted = std::move(*error);
    }
    return converted;
}

// Selects the first alternative, in declaration order, whose subcommand is
// `name`, and converts `sub` into it.
template <class Variant, std::size_t... Index>
Result<Variant> convert_named(std::string_view name, ParseResult& sub, CommandPath root,
                              std::index_sequence<Index...> /*all*/) {
    using Converter = Result<Variant> (*)(ParseResult&, CommandPath);
    constexpr const auto& names = names_of<Variant>;
    static constexpr std::array<Converter, sizeof...(Index)> converters{&convert_as<Variant, Index>...};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return converters[i](sub, root);
        }
    }
    return Error::unknown_subcommand_record(root, name);
}

}  // namespace conversion

// The record of the subcommand `result` chose, one of `Variant`'s
// alternatives; `root` is the path of the root command, for errors.
template <class Variant>
Result<Variant> convert_chosen(ParseResult& result, CommandPath root) {
    SubcommandMatch* const chosen = result.chosen_subcommand();
    if (chosen == nullptr) {
        return Error::missing_subcommand_record(root);
    }
    auto converted = conversion::convert_named<Variant>(chosen->name, chosen->result, root,
                                                        std::make_index_sequence<std::variant_size_v<Variant>>{});
    // A conversion consumes what it reads, the chosen subcommand included: a
    // second conversion of the same result finds none.
    static_cast<void>(result.take_subcommand());
    return converted;
}

// The root record a parse of the whole line gave.
template <class Root>
Result<Root> convert_record(ParseResult& result, const Command& root) {
    const Command* const path[] = {&root};
    Result<Root> converted(std::in_place);
    if (auto error = conversion::fill_record(result, path, converted.value())) {
        converted = std::move(*error);
    }
    return converted;
}

// How a parse result becomes the root record: convert_record<Root>, or a
// function of the program's own that calls it in a unit of its own (so
// that the conversion's templates are made once).
template <class Root>
using ConvertRecord = Result<Root> (*)(ParseResult& result, const Command& grammar);

// Parses `words` (the program's name first) by `grammar`, which is
// grammar_of<Root>, into the program's root record. Pure: prints nothing,
// reads nothing else, keeps nothing.
template <class Root>
Result<Root> parse_record(const Command& grammar, std::span<const std::string_view> words,
                          ConvertRecord<Root> convert = &convert_record<Root>) {
    // The parse result lives in an arena that is dropped on return; it starts
    // on the stack, so a typical parse makes no heap allocation for it. 3 KB
    // holds a few dozen arguments and a dozen trailing words; a larger buffer
    // would deepen the stack by pages that each cost a page fault.
    std::array<std::byte, std::size_t{3} * 1024> arena_buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    Arena arena(arena_buffer);
    auto parsed = parse(grammar, words, &arena);
    if (!parsed) {
        return std::move(parsed).error();
    }
    return convert(parsed.value(), grammar);
}

}  // namespace yav::argparse
