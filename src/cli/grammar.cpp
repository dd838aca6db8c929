#include "yav/cli/grammar.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "yav/argparse/checks.hpp"
#include "yav/cli/declare.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {
namespace {

using argparse::Command;

template <class Variant>
struct subcommand_table_of;

// The subcommands whose records are the alternatives of `Variant`, in their
// order, checked as they are made.
template <class Variant>
inline constexpr auto subcommand_table = subcommand_table_of<Variant>::table;

// The subcommand of `Record`: its settings, the arguments its fields declare
// and, when a field holds a chosen subcommand, the subcommands below.
template <class Record>
consteval Command command_of() {
    static_assert(record_is_sound<Record>());
    constexpr const SubcommandSettings& settings = declaration_of<Record>.settings;
    Command command = Command(settings.name).about(settings.about).args(argument_table<Record>);
    if (!settings.hidden_alias.empty()) {
        command = command.hidden_alias(settings.hidden_alias);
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
            using Below = typename Declared::type;
            static_assert(argparse::no_fault<argparse::subcommand_fault(settings.name, subcommand_table<Below>)>());
            command = command.subcommands(subcommand_table<Below>);
        }
    });
    return command;
}

template <class... Records>
struct subcommand_table_of<std::variant<Records...>> {
    static constexpr std::array<Command, sizeof...(Records)> table{command_of<Records>()...};
};

constexpr std::string_view program_name = "yav";
static_assert(argparse::no_fault<argparse::subcommand_fault(program_name, subcommand_table<Commands>)>());

#ifndef YAV_VERSION
#error "YAV_VERSION is the CMake project's version, given to this library's compile"
#endif

// The whole grammar, one constant made while compiling.
constexpr Command yav_grammar = Command(program_name)
                                    .subcommands(subcommand_table<Commands>)
                                    .about("Carrier yav messaging for Claude Code")
                                    .version(YAV_VERSION)
                                    .help_when_empty();

}  // namespace

const Command& root_command() {
    return yav_grammar;
}

bool has_top_level_subcommand(std::string_view name) {
    return std::ranges::find(names_of<Commands>, name) != names_of<Commands>.end();
}

}  // namespace yav::cli
