// Each fault of a record's declaration must stop the build, naming the
// subcommand and the field at fault. Each case is a record whose subcommand
// is named after the case; see grammar_faults.cpp for how CTest runs them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "yav/cli/declare.hpp"

namespace {

using yav::cli::of;

// The members every case draws on.
struct Members {
    std::optional<std::uint64_t> period{};
    bool all = false;
    double ratio = 0;
    std::vector<std::string> words{};
    std::uint64_t timeout = 0;
    std::optional<std::string> name{};
};

#define FIELD_CASE(case_name, ...)                                                                            \
    struct case_name : Members {                                                                              \
        static consteval auto declare(auto yav) { return yav.subcommand(#case_name, "A case", __VA_ARGS__); } \
    };                                                                                                        \
    static_assert(!yav::cli::argument_table<case_name>.empty(), #case_name " declares its arguments")

FIELD_CASE(sound_declaration, yav.option(of<&Members::period>), yav.option(of<&Members::all>),
           yav.option(of<&Members::timeout>).with_default("500"), yav.positional(of<&Members::name>),
           yav.positional(of<&Members::words>));

#if defined(ALL_FAULTS)
FIELD_CASE(flag_as_positional, yav.positional(of<&Members::all>));
FIELD_CASE(member_type_without_value, yav.option(of<&Members::ratio>));
FIELD_CASE(list_as_option, yav.option(of<&Members::words>));
FIELD_CASE(default_on_optional_member, yav.option(of<&Members::name>).with_default("x"));
FIELD_CASE(default_does_not_parse, yav.option(of<&Members::timeout>).with_default("5OO"));
FIELD_CASE(renamed_onto_another, yav.option(of<&Members::period>), yav.option(of<&Members::all>).with_long("period"));
#endif

}  // namespace
