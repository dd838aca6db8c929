// Each grammar fault of the engine must stop the build, and the compiler's
// message must name the fault, the command and both names at fault. Each
// case's command is named after the case, so its message is told apart from
// the others'. CTest compiles this file twice: as it is, which must build,
// and with ALL_FAULTS, which must fail with each case's message
// (tests/compile_fail/check.sh; tests/CMakeLists.txt lists the cases). It
// includes only the engine's checks, so each compile is quick; the faults of
// yav's declarations are in field_faults.cpp.
#include <array>
#include <string_view>

#include "yav/argparse/checks.hpp"

namespace {

using yav::argparse::Arg;
using yav::argparse::Command;
using yav::argparse::ValueType;

template <const std::string_view& Name, const auto& Table>
constexpr bool sound_arguments = yav::argparse::no_fault<yav::argparse::argument_fault(Name, Table)>();
template <const std::string_view& Name, const auto& Table>
constexpr bool sound_subcommands = yav::argparse::no_fault<yav::argparse::subcommand_fault(Name, Table)>();

// A case: its name, and a table its check must find sound (or not).
#define ARGUMENT_CASE(name, ...)                    \
    constexpr std::string_view name##_name = #name; \
    constexpr std::array name{__VA_ARGS__};         \
    static_assert(sound_arguments<name##_name, name>, #name " is sound")
#define SUBCOMMAND_CASE(name, ...)                  \
    constexpr std::string_view name##_name = #name; \
    constexpr std::array name{__VA_ARGS__};         \
    static_assert(sound_subcommands<name##_name, name>, #name " is sound")

ARGUMENT_CASE(sound_arguments_table, Arg::positional("to").with_value_name("TO").as_required(),
              Arg::positional("words").with_value_name("W").as_list(), Arg::flag("all", "all").with_short('a'),
              Arg::option("gen", "gen").with_type<std::uint32_t>().with_default("4294967295"));
SUBCOMMAND_CASE(sound_subcommand_table, Command("start").hidden_alias("begin"), Command("stop"));

#if defined(ALL_FAULTS)
ARGUMENT_CASE(duplicate_argument_id, Arg::flag("all", "all"), Arg::flag("all", "every"));
ARGUMENT_CASE(duplicate_long_name, Arg::flag("all", "all"), Arg::flag("every", "all"));
ARGUMENT_CASE(duplicate_long_name_with_alias, Arg::flag("all", "all"),
              Arg::flag("every", "every").with_hidden_alias("all"));
ARGUMENT_CASE(duplicate_long_name_with_help, Arg::flag("helper", "help"));
ARGUMENT_CASE(duplicate_short_name, Arg::flag("all", "all").with_short('a'), Arg::flag("any", "any").with_short('a'));
ARGUMENT_CASE(duplicate_short_name_with_version, Arg::flag("verbose", "verbose").with_short('V'));
ARGUMENT_CASE(required_positional_after_optional, Arg::positional("from").with_value_name("FROM"),
              Arg::positional("to").with_value_name("TO").as_required());
ARGUMENT_CASE(repeated_positional_not_last, Arg::positional("words").with_value_name("WORDS").as_list(),
              Arg::positional("to").with_value_name("TO"));
ARGUMENT_CASE(default_does_not_parse, Arg::option("timeout", "timeout").with_type<std::uint64_t>().with_default("5OO"));
ARGUMENT_CASE(default_out_of_range, Arg::option("gen", "gen").with_type<std::uint32_t>().with_default("4294967296"));
SUBCOMMAND_CASE(duplicate_subcommand_name, Command("start"), Command("start"));
SUBCOMMAND_CASE(duplicate_subcommand_alias, Command("start"), Command("begin").hidden_alias("start"));
SUBCOMMAND_CASE(duplicate_subcommand_name_with_help, Command("start"), Command("stop").hidden_alias("help"));
#endif

}  // namespace
