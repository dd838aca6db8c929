#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/value_types.hpp"

// Checks of a grammar where it is declared. Each finds the first fault of a
// table as a value, so tests can table the checks at run time; `no_fault`
// turns a fault found while compiling into a compile error that shows it
// whole, with the command and the names at fault:
//   In instantiation of 'consteval bool argparse::no_fault() [with Fault F =
//   argparse::Fault{"duplicate_long_name", "stop", "--all", "all and every"}]' ...
namespace yav::argparse {

// A name held by value, so that a fault can be a template argument.
struct FaultText {
    std::array<char, 96> text{};

    constexpr FaultText() = default;
    constexpr FaultText(std::string_view from) {  // NOLINT(google-explicit-constructor): a text is its view
        std::copy_n(from.begin(), std::min(from.size(), text.size() - 1), text.begin());
    }
    [[nodiscard]] constexpr std::string_view view() const {
        return {text.data(), static_cast<std::size_t>(std::ranges::find(text, '\0') - text.begin())};
    }
};

// What is wrong (empty when nothing is), in which command, and what is at
// fault: a name as a user spells it ("--force") and the arguments that share
// it, an argument and its refused default with what its type expects, two
// arguments, or two subcommands. An argument is named by its id and, when
// its declaration said, the file and line that declare it.
struct Fault {
    FaultText what{};
    FaultText command{};
    FaultText first{};
    FaultText second{};

    static constexpr Fault of(std::string_view what, std::string_view command, std::string_view first,
                              std::string_view second) {
        return {what, command, first, second};
    }
    [[nodiscard]] constexpr bool found() const { return !what.view().empty(); }
};

// Stops the build when `F` is a fault; the compiler's message shows `F`.
template <Fault F>
consteval bool no_fault() {
    static_assert(!F.found(), "the grammar has a fault: the Fault named in this message says what and where");
    return true;
}

// A default the parser would refuse: every default is read by the rule of
// its argument's type.
constexpr bool default_parses(const Arg& arg) {
    return refusal_of(*arg.type, arg.default_value) == Refusal::none;
}

// An argument as a fault names it: its id, and where it is declared when the
// declaration said.
constexpr std::string named_at(const Arg& arg) {
    std::string out(arg.id);
    if (arg.declared_on_line != 0) {
        out.append(" at ").append(arg.declared_in).append(":");
        ValueTrait<std::uint32_t>::append(out, arg.declared_on_line);
    }
    return out;
}
constexpr std::string both_named(const Arg& a, const Arg& b) {
    return named_at(a) + " and " + named_at(b);
}

// The first fault of one command's argument table: ids, long names, hidden
// aliases and short names are unique (the built-in help and version
// included); no required positional follows an optional one; a positional
// that takes several words is the last positional; every default parses.
// A fault names the command, what is wrong as a user would write it (the
// option's spelling, the default's word) and the arguments at fault.
constexpr Fault argument_fault(std::string_view command, std::span<const Arg> table) {
    // The long name two arguments share, or none.
    const auto shared_long_name = [](const Arg& a, const Arg& b) -> std::string_view {
        for (const std::string_view mine : {a.long_name, a.hidden_long_alias}) {
            for (const std::string_view theirs : {b.long_name, b.hidden_long_alias}) {
                if (!mine.empty() && mine == theirs) {
                    return mine;
                }
            }
        }
        return {};
    };
    const auto name_fault = [&](const Arg& a, const Arg& b) -> Fault {
        if (a.kind == ArgKind::positional || b.kind == ArgKind::positional) {
            return {};
        }
        if (const std::string_view name = shared_long_name(a, b); !name.empty()) {
            return Fault::of("duplicate_long_name", command, "--" + std::string(name), both_named(a, b));
        }
        if (a.short_name != '\0' && a.short_name == b.short_name) {
            return Fault::of("duplicate_short_name", command, std::string{'-', a.short_name}, both_named(a, b));
        }
        return {};
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].id == table[j].id) {
                return Fault::of("duplicate_argument_id", command, table[i].id, both_named(table[i], table[j]));
            }
            if (const Fault clash = name_fault(table[i], table[j]); clash.found()) {
                return clash;
            }
        }
        for (const Arg& builtin : builtin::help_and_version) {
            if (const Fault clash = name_fault(table[i], builtin); clash.found()) {
                return clash;
            }
        }
        if (!table[i].default_value.empty() && !default_parses(table[i])) {
            return Fault::of("default_does_not_parse", command, named_at(table[i]),
                             std::string(table[i].default_value) + ": " + table[i].type->expected());
        }
    }
    const Arg* optional = nullptr;
    const Arg* repeated = nullptr;
    for (const Arg& arg : table) {
        if (arg.kind != ArgKind::positional) {
            continue;
        }
        if (repeated != nullptr) {
            return Fault::of("repeated_positional_not_last", command, named_at(*repeated), named_at(arg));
        }
        if (arg.required && optional != nullptr) {
            return Fault::of("required_positional_after_optional", command, named_at(*optional), named_at(arg));
        }
        optional = optional != nullptr || arg.required ? optional : &arg;
        repeated = arg.multiple ? &arg : nullptr;
    }
    return {};
}

// The first fault of the subcommands of `command`: names and hidden aliases
// are unique, and none takes the name of the built-in `help`.
constexpr Fault subcommand_fault(std::string_view command, std::span<const Command> table) {
    const auto names_of = [](const Command& child) {
        return std::array<std::string_view, 2>{child.name(), child.hidden_alias_name()};
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (const std::string_view name : names_of(table[i])) {
            if (name == builtin::help_command_name) {
                return Fault::of("duplicate_subcommand_name", command, table[i].name(), name);
            }
        }
        if (table[i].name() == table[i].hidden_alias_name()) {
            return Fault::of("duplicate_subcommand_name", command, table[i].name(), table[i].hidden_alias_name());
        }
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            for (const std::string_view mine : names_of(table[i])) {
                for (const std::string_view theirs : names_of(table[j])) {
                    if (!mine.empty() && mine == theirs) {
                        return Fault::of("duplicate_subcommand_name", command, table[i].name(), table[j].name());
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace yav::argparse
