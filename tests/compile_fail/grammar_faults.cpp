// Each grammar fault of the engine must stop the build. CTest compiles this
// file once with no fault, which must build, and once for each fault, which
// must fail with the fault's name in the compiler's message. It includes
// only the engine's checks, so that each compile is quick; the faults of
// yav's field declarations are in field_faults.cpp.
#include <array>
#include <string_view>

#include "argparse/checks.hpp"

namespace {

using argparse::Arg;

#if defined(FAULT_duplicate_argument_id)
constexpr auto table = argparse::check_arguments(std::array{Arg::flag("all", "all"), Arg::flag("all", "every")});
#elif defined(FAULT_duplicate_argument_name)
constexpr auto table = argparse::check_arguments(std::array{Arg::flag("all", "all"), Arg::flag("every", "all")});
#elif defined(FAULT_duplicate_argument_name_with_help)
constexpr auto table = argparse::check_arguments(std::array{Arg::flag("helper", "help")});
#elif defined(FAULT_required_positional_after_optional)
constexpr auto table = argparse::check_arguments(std::array{Arg::positional("from").with_value_name("FROM"),
                                                            Arg::positional("to").with_value_name("TO").as_required()});
#elif defined(FAULT_repeated_positional_not_last)
constexpr auto table = argparse::check_arguments(std::array{Arg::positional("words").with_value_name("WORDS").as_list(),
                                                            Arg::positional("to").with_value_name("TO")});
#else
constexpr auto table = argparse::check_arguments(std::array{Arg::positional("to").with_value_name("TO").as_required(),
                                                            Arg::positional("words").with_value_name("W").as_list(),
                                                            Arg::flag("all", "all").with_short('a')});
#endif

using argparse::Command;
#if defined(FAULT_duplicate_subcommand_name)
constexpr std::array commands{Command("start"), Command("start")};
#elif defined(FAULT_duplicate_subcommand_alias)
constexpr std::array commands{Command("start"), Command("begin").hidden_alias("start")};
#elif defined(FAULT_duplicate_subcommand_name_with_help)
constexpr std::array commands{Command("start"), Command("stop").hidden_alias("help")};
#else
constexpr std::array commands{Command("start").hidden_alias("begin"), Command("stop")};
#endif
static_assert(argparse::check_subcommands(commands));

static_assert(table.size() != 0);

}  // namespace
