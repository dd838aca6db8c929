#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "yav/argparse/declare.hpp"
#include "yav/cli/records.hpp"

// Every record of the grammar, however deep its group: the walk the
// record-wide tests take, so that a group added to the records gets them
// without being named anywhere.
namespace yav::cli::every_record {

// The index of the field of `Record` that holds the records of its own
// subcommands (as `Live` holds `LiveCommands`), or its field count for none.
template <class Record>
inline constexpr std::size_t nested_field = []<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
    std::size_t found = sizeof...(Index);
    static_cast<void>(
        ((argparse::is_nested<argparse::FieldDeclaration<Record, Index>> ? (found = Index, true) : false) || ...));
    return found;
}
(std::make_index_sequence<argparse::field_count<Record>>{});

template <class Record>
inline constexpr bool holds_subcommands = nested_field<Record> < argparse::field_count<Record>;

// The variant of the records below a record that holds subcommands.
template <class Record>
using Below = typename argparse::FieldDeclaration<Record, nested_field<Record>>::type;

template <class Variant, class Visit>
void for_each(Visit& visit, const std::vector<std::string>& above = {});

template <class Record, class Visit>
void visit_record(Visit& visit, std::vector<std::string> path) {
    path.emplace_back(argparse::subcommand_name<Record>);
    visit(std::type_identity<Record>{}, path);
    if constexpr (holds_subcommands<Record>) {
        for_each<Below<Record>>(visit, path);
    }
}

// Calls visit(std::type_identity<Record>{}, path) for each record under
// `Variant`, in declaration order, with the subcommand names from the root
// down to it; a record that holds subcommands comes before its own.
template <class Variant, class Visit>
void for_each(Visit& visit, const std::vector<std::string>& above) {
    [&]<std::size_t... I>(std::index_sequence<I...> /*alternatives*/) {
        (visit_record<std::variant_alternative_t<I, Variant>>(visit, above), ...);
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>{});
}

// The groups under `Variant`, `Variant` itself first: each variant of
// records with the subcommand names from the root down to its command.
template <class Variant, class Visit>
void for_each_group(Visit& visit, const std::vector<std::string>& above = {}) {
    visit(std::type_identity<Variant>{}, above);
    const auto below = [&]<class Record>(std::type_identity<Record> /*record*/, const std::vector<std::string>& path) {
        if constexpr (holds_subcommands<Record>) {
            if (path.size() == above.size() + 1) {
                for_each_group<Below<Record>>(visit, path);
            }
        }
    };
    for_each<Variant>(below, above);
}

// The record `Record` inside `command`, found down its groups; null when
// `command` holds another.
template <class Record, class Variant>
const Record* find(const Variant& command) {
    return std::visit(
        [](const auto& alternative) -> const Record* {
            using Alternative = std::remove_cvref_t<decltype(alternative)>;
            if constexpr (std::is_same_v<Alternative, Record>) {
                return &alternative;
            } else if constexpr (holds_subcommands<Alternative>) {
                return find<Record>(alternative.*
                                    argparse::FieldDeclaration<Alternative, nested_field<Alternative>>::member);
            } else {
                return nullptr;
            }
        },
        command);
}

// True when `Record` is a record somewhere under `Variant`.
template <class Variant, class Record>
inline constexpr bool reaches = []<std::size_t... I>(std::index_sequence<I...> /*alternatives*/) {
    const auto one = []<class Alternative>(std::type_identity<Alternative> /*alternative*/) {
        if constexpr (std::is_same_v<Alternative, Record>) {
            return true;
        } else if constexpr (holds_subcommands<Alternative>) {
            return reaches<Below<Alternative>, Record>;
        } else {
            return false;
        }
    };
    return (one(std::type_identity<std::variant_alternative_t<I, Variant>>{}) || ...);
}
(std::make_index_sequence<std::variant_size_v<Variant>>{});

// `record` as a command of `Variant`, inside each group down to it.
template <class Variant, class Record>
Variant wrapped(Record record) {
    if constexpr (requires { Variant{std::in_place_type<Record>, std::move(record)}; }) {
        return Variant{std::in_place_type<Record>, std::move(record)};
    } else {
        std::optional<Variant> made;
        [&]<std::size_t... I>(std::index_sequence<I...> /*alternatives*/) {
            const auto one = [&]<class Group>(std::type_identity<Group> /*group*/) {
                if constexpr (holds_subcommands<Group>) {
                    if constexpr (reaches<Below<Group>, Record>) {
                        Group group{};
                        group.*argparse::FieldDeclaration<Group, nested_field<Group>>::member =
                            wrapped<Below<Group>>(std::move(record));
                        made.emplace(std::move(group));
                    }
                }
            };
            (one(std::type_identity<std::variant_alternative_t<I, Variant>>{}), ...);
        }
        (std::make_index_sequence<std::variant_size_v<Variant>>{});
        return std::move(*made);
    }
}

}  // namespace yav::cli::every_record
