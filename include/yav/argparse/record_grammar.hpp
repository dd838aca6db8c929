#pragma once

#include <array>
#include <type_traits>
#include <variant>

#include "yav/argparse/checks.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/declare.hpp"

// A program's grammar, made from its records' declarations while compiling
// and checked as it is made: a fault stops the build with one error naming
// the record and the field. Read it in one unit of a program only, the one
// that builds the grammar, so that a fault is reported once.
namespace yav::argparse {

template <class Variant>
struct subcommand_table_of;

// The subcommands whose records are the alternatives of `Variant`, in their
// order, checked as they are made.
template <class Variant>
inline constexpr auto subcommand_table = subcommand_table_of<Variant>::table;

// The command of `Record`: its settings, the arguments its fields declare
// and, when a field holds a chosen subcommand, the subcommands below.
template <class Record>
consteval Command command_of() {
    static_assert(record_is_sound<Record>());
    constexpr const SubcommandSettings& settings = declaration_of<Record>.settings;
    Command command = Command(settings.name).about(settings.about).args(argument_table<Record>);
    if (!settings.hidden_alias.empty()) {
        command = command.hidden_alias(settings.hidden_alias);
    }
    if (!settings.version.empty()) {
        command = command.version(settings.version);
    }
    if (settings.hidden) {
        command = command.hidden();
    }
    if (settings.subcommand_required) {
        command = command.subcommand_required();
    }
    if (settings.help_when_empty) {
        command = command.help_when_empty();
    }
    for_each_field<Record>([&](const auto& field) {
        using Declared = std::remove_cvref_t<decltype(field)>;
        if constexpr (is_nested<Declared>) {
            using Below = typename Declared::variant;
            static_assert(no_fault<subcommand_fault(settings.name, subcommand_table<Below>)>());
            command = command.subcommands(subcommand_table<Below>);
        }
    });
    return command;
}

template <class... Records>
struct subcommand_table_of<std::variant<Records...>> {
    static constexpr std::array<Command, sizeof...(Records)> table{command_of<Records>()...};
};

// The whole grammar of a program whose root record is `Root`: one constant,
// so obtaining it costs a reference and nothing can change it; errors and
// parse results point into it.
template <class Root>
inline constexpr Command grammar_of = command_of<Root>();

}  // namespace yav::argparse
