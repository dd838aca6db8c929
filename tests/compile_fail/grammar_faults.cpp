// Each grammar fault must stop the build. CTest compiles this file once with
// no fault, which must build, and once for each fault, which must fail with
// the fault's name in the compiler's message.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "argparse/checks.hpp"
#include "cli/fields.hpp"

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

struct Fork {
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() {
#if defined(FAULT_argument_id_is_not_the_field_name)
        return std::tuple{yav::cli::field<&Fork::period>(yav::cli::u64_option("perod", "period", "PERIOD"))};
#else
        return std::tuple{yav::cli::field<&Fork::period>(yav::cli::u64_option("period", "period", "PERIOD"))};
#endif
    }
};
constexpr auto fork_table = yav::cli::argument_table<Fork>;
static_assert(fork_table.size() == 1 && table.size() != 0);

}  // namespace
