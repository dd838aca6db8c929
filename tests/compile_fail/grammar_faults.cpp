// Each grammar fault of the engine must stop the build, and the compiler's
// message must name the fault, the command and both names at fault. CTest
// compiles this file once with no fault, which must build, and once for each
// FAULT_ case; tests/CMakeLists.txt lists each case with what its message
// must show. It includes only the engine's checks, so each compile is quick;
// the faults of yav's field declarations are in field_faults.cpp.
#include <array>
#include <string_view>

#include "yav/argparse/checks.hpp"

namespace {

using yav::argparse::Arg;

#if defined(FAULT_duplicate_argument_id)
constexpr std::array table{Arg::flag("all", "all"), Arg::flag("all", "every")};
#elif defined(FAULT_duplicate_long_name)
constexpr std::array table{Arg::flag("all", "all"), Arg::flag("every", "all")};
#elif defined(FAULT_duplicate_long_name_with_alias)
constexpr std::array table{Arg::flag("all", "all"), Arg::flag("every", "every").with_hidden_alias("all")};
#elif defined(FAULT_duplicate_long_name_with_help)
constexpr std::array table{Arg::flag("helper", "help")};
#elif defined(FAULT_duplicate_short_name)
constexpr std::array table{Arg::flag("all", "all").with_short('a'), Arg::flag("any", "any").with_short('a')};
#elif defined(FAULT_duplicate_short_name_with_version)
constexpr std::array table{Arg::flag("verbose", "verbose").with_short('V')};
#elif defined(FAULT_required_positional_after_optional)
constexpr std::array table{Arg::positional("from").with_value_name("FROM"),
                           Arg::positional("to").with_value_name("TO").as_required()};
#elif defined(FAULT_repeated_positional_not_last)
constexpr std::array table{Arg::positional("words").with_value_name("WORDS").as_list(),
                           Arg::positional("to").with_value_name("TO")};
#elif defined(FAULT_default_does_not_parse)
constexpr std::array table{
    Arg::option("timeout", "timeout").with_type(yav::argparse::ValueType::u64).with_default("5OO")};
#elif defined(FAULT_default_out_of_range)
constexpr std::array table{
    Arg::option("gen", "gen").with_type(yav::argparse::ValueType::u32).with_default("4294967296")};
#else
constexpr std::array table{
    Arg::positional("to").with_value_name("TO").as_required(), Arg::positional("words").with_value_name("W").as_list(),
    Arg::flag("all", "all").with_short('a'),
    Arg::option("gen", "gen").with_type(yav::argparse::ValueType::u32).with_default("4294967295")};
#endif
static_assert(yav::argparse::no_fault<yav::argparse::argument_fault("stop", table)>());

using yav::argparse::Command;
#if defined(FAULT_duplicate_subcommand_name)
constexpr std::array commands{Command("start"), Command("start")};
#elif defined(FAULT_duplicate_subcommand_alias)
constexpr std::array commands{Command("start"), Command("begin").hidden_alias("start")};
#elif defined(FAULT_duplicate_subcommand_name_with_help)
constexpr std::array commands{Command("start"), Command("stop").hidden_alias("help")};
#else
constexpr std::array commands{Command("start").hidden_alias("begin"), Command("stop")};
#endif
static_assert(yav::argparse::no_fault<yav::argparse::subcommand_fault("live", commands)>());

}  // namespace
