#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "argparse/arg.hpp"
#include "argparse/checks.hpp"

// How a record declares its fields: each field names its member and carries
// the declaration of the argument it is parsed from, so a subcommand's
// fields, its argument table and its conversion come from one declaration.
namespace yav::cli {

using argparse::ValueType;

namespace fault {
// Never defined; calling it in a constant expression is the compile error.
void argument_id_is_not_the_field_name();
}  // namespace fault

// The name of a data member, as the compiler spells it in a signature:
// "... Member = &yav::cli::live::Fork::period ...".
template <auto Member>
consteval std::string_view member_name() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("Member = &");
    const std::string_view named = signature.substr(start, signature.find_first_of(";]", start) - start);
    return named.substr(named.rfind("::") + 2);
}

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

template <class MemberPointer>
struct member_traits;
template <class Record, class T>
struct member_traits<T Record::*> {
    using record = Record;
    using type = T;
};

template <class Record, class T>
struct Field {
    std::string_view id;  // the argument id the value is stored under
    T Record::*member;
    argparse::Arg arg;
    std::string_view reported_as;  // how a missing value is named in messages

    [[nodiscard]] consteval Field reported(std::string_view name) const {
        Field copy = *this;
        copy.reported_as = name;
        return copy;
    }
};

// A field parsed from `arg`, whose id must be the member's name.
template <auto Member>
consteval auto field(argparse::Arg arg) {
    using traits = member_traits<decltype(Member)>;
    if (member_name<Member>() != arg.id) {
        fault::argument_id_is_not_the_field_name();
    }
    return Field<typename traits::record, typename traits::type>{arg.id, Member, arg, arg.id};
}

// The field that holds the record of a chosen subcommand; no argument.
template <class Record, class T>
struct NestedField {
    std::string_view id;
    T Record::*member;
};
template <auto Member>
consteval auto nested() {
    using traits = member_traits<decltype(Member)>;
    return NestedField<typename traits::record, typename traits::type>{member_name<Member>(), Member};
}

template <class F>
inline constexpr bool is_argument_field = false;
template <class Record, class T>
inline constexpr bool is_argument_field<Field<Record, T>> = true;

// A record's field declarations as one constant, read in place wherever
// records are converted, rendered or written back as a command line.
template <class Record>
inline constexpr auto fields_of = Record::fields();

template <class Record>
inline constexpr std::size_t field_count = std::tuple_size_v<decltype(Record::fields())>;

// How many of the first `Count` fields of a record have an argument: fields
// that hold a chosen subcommand have none.
template <class Record, std::size_t Count>
consteval std::size_t arguments_before() {
    return []<std::size_t... Before>(std::index_sequence<Before...> /*fields*/) {
        return (std::size_t{0} + ... +
                (is_argument_field<std::remove_cvref_t<decltype(std::get<Before>(fields_of<Record>))>> ? 1U : 0U));
    }
    (std::make_index_sequence<Count>{});
}

// The arguments of a record's fields, in field order.
template <class Record>
consteval auto collect_arguments() {
    std::array<argparse::Arg, arguments_before<Record, field_count<Record>>()> table{};
    std::size_t next = 0;
    std::apply(
        [&](const auto&... fields) {
            [[maybe_unused]] const auto add = [&](const auto& one) {
                if constexpr (is_argument_field<std::remove_cvref_t<decltype(one)>>) {
                    table[next++] = one.arg;
                }
            };
            (add(fields), ...);
        },
        fields_of<Record>);
    return table;
}
// The argument table of a record, checked as it is made.
template <class Record>
inline constexpr auto argument_table = argparse::check_arguments(collect_arguments<Record>());

// The argument of field `Index`: the very one the grammar declares.
template <class Record, std::size_t Index>
inline constexpr const argparse::Arg& argument_of = argument_table<Record>[arguments_before<Record, Index>()];

// Argument shapes of the records.
consteval argparse::Arg required_string(std::string_view id, std::string_view value_name) {
    return argparse::Arg::positional(id).with_value_name(value_name).as_required();
}
consteval argparse::Arg optional_string(std::string_view id, std::string_view value_name) {
    return argparse::Arg::positional(id).with_value_name(value_name);
}
consteval argparse::Arg required_number(std::string_view id, std::string_view value_name, argparse::ValueType type) {
    return required_string(id, value_name).with_type(type);
}
consteval argparse::Arg trailing_words(std::string_view id, std::string_view value_name) {
    return argparse::Arg::positional(id).with_value_name(value_name).as_trailing_list();
}
consteval argparse::Arg string_option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return argparse::Arg::option(id, long_name).with_value_name(value_name);
}
consteval argparse::Arg u64_option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return string_option(id, long_name, value_name).with_type(argparse::ValueType::u64);
}
consteval argparse::Arg flag(std::string_view id, std::string_view long_name) {
    return argparse::Arg::flag(id, long_name);
}

}  // namespace yav::cli
