#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "argparse/arg.hpp"
#include "argparse/command.hpp"

// Checks of a grammar where it is declared. Each runs while a constant is
// initialised, so a fault stops the build, naming the fault in the compiler's
// message ("call to non-constexpr function ... duplicate_argument_name").
namespace argparse {

namespace fault {
// Never defined: calling one outside a constant expression would not link,
// and inside one it is the compile error that reports the fault.
void duplicate_argument_id();
void duplicate_argument_name();
void required_positional_after_optional();
void repeated_positional_not_last();
void duplicate_subcommand_name();
}  // namespace fault

// One command's argument table: ids, long names, hidden aliases and short
// names are unique (the built-in help and version included); no required
// positional follows an optional one; a positional that takes several words
// is the last positional.
template <std::size_t N>
consteval std::array<Arg, N> check_arguments(std::array<Arg, N> table) {
    const auto names_clash = [](const Arg& a, const Arg& b) {
        const auto same = [](std::string_view x, std::string_view y) { return !x.empty() && x == y; };
        return same(a.long_name, b.long_name) || same(a.long_name, b.hidden_long_alias) ||
               same(a.hidden_long_alias, b.long_name) || same(a.hidden_long_alias, b.hidden_long_alias) ||
               (a.short_name != '\0' && a.short_name == b.short_name);
    };
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (table[i].id == table[j].id) {
                fault::duplicate_argument_id();
            }
            if (table[i].kind != ArgKind::positional && table[j].kind != ArgKind::positional &&
                names_clash(table[i], table[j])) {
                fault::duplicate_argument_name();
            }
        }
        for (const Arg& builtin : builtin::help_and_version) {
            if (table[i].kind != ArgKind::positional && names_clash(table[i], builtin)) {
                fault::duplicate_argument_name();
            }
        }
    }
    bool optional_seen = false;
    bool repeated_seen = false;
    for (const Arg& arg : table) {
        if (arg.kind != ArgKind::positional) {
            continue;
        }
        if (repeated_seen) {
            fault::repeated_positional_not_last();
        }
        if (arg.required && optional_seen) {
            fault::required_positional_after_optional();
        }
        optional_seen = optional_seen || !arg.required;
        repeated_seen = arg.multiple;
    }
    return table;
}

// The subcommands of one command: names and hidden aliases are unique, and
// none takes the name of the built-in `help`.
template <std::size_t N>
consteval bool check_subcommands(const std::array<Command, N>& table) {
    const auto names_of = [](const Command& command) {
        return std::array<std::string_view, 2>{command.name(), command.hidden_alias_name()};
    };
    for (std::size_t i = 0; i < N; ++i) {
        for (const std::string_view name : names_of(table[i])) {
            if (name == builtin::help_command_name) {
                fault::duplicate_subcommand_name();
            }
        }
        if (table[i].name() == table[i].hidden_alias_name()) {
            fault::duplicate_subcommand_name();
        }
        for (std::size_t j = i + 1; j < N; ++j) {
            for (const std::string_view mine : names_of(table[i])) {
                for (const std::string_view theirs : names_of(table[j])) {
                    if (!mine.empty() && mine == theirs) {
                        fault::duplicate_subcommand_name();
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace argparse
