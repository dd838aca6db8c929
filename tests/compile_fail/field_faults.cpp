// Each fault of a record's declaration must stop the build, naming the
// subcommand and the field at fault; see grammar_faults.cpp for how CTest
// runs the cases and tests/CMakeLists.txt for what each message must show.
#include <cstdint>
#include <optional>
#include <string>

#include "yav/cli/declare.hpp"

namespace {

using yav::cli::of;

struct Fork {
    std::optional<std::uint64_t> period{};
    bool all = false;
    double ratio = 0;
    yav::cli::Strings words{};
    std::uint64_t timeout = 0;
    std::optional<std::string> name{};
    static consteval auto declare(auto yav) {
#if defined(FAULT_flag_as_positional)
        return yav.subcommand("fork", "Fork", yav.positional(of<&Fork::all>));
#elif defined(FAULT_member_type_without_value)
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::ratio>));
#elif defined(FAULT_list_as_option)
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::words>));
#elif defined(FAULT_default_on_optional_member)
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::name>).with_default("x"));
#elif defined(FAULT_default_does_not_parse)
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::timeout>).with_default("5OO"));
#elif defined(FAULT_renamed_onto_another)
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::period>),
                              yav.option(of<&Fork::all>).with_long("period"));
#else
        return yav.subcommand("fork", "Fork", yav.option(of<&Fork::period>), yav.option(of<&Fork::all>),
                              yav.option(of<&Fork::timeout>).with_default("500"), yav.positional(of<&Fork::name>),
                              yav.positional(of<&Fork::words>));
#endif
    }
};
constexpr const auto& fork_table = yav::cli::argument_table<Fork>;
static_assert(!fork_table.empty(), "the fault-free declaration gives its arguments");

}  // namespace
