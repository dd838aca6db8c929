// Each fault of a record's declaration must stop the build with one
// message, naming the record and the field at fault, and nothing may
// cascade from it: each case record is also rendered, converted and written
// back, as yav's own records are. Each case is a record whose subcommand is
// named after the case; see grammar_faults.cpp for how CTest runs them.
//
// The walks over a record's fields are templates of the yav definition's
// sources, so this unit includes them, as the library's unit does.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../../src/cli/command_line.cpp"
#include "../../src/cli/convert.cpp"
#include "yav/cli/declare.hpp"
#include "yav/cli/render_fields.hpp"

namespace {

using yav::cli::of;

// A type no argument gives.
struct Span {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
};

// The members every case draws on; each case's record holds them itself,
// as a field belongs to the record that declares its member.
#define CASE_MEMBERS                       \
    int count = 0;                         \
    float share = 0;                       \
    Span span{};                           \
    std::optional<int> limit{};            \
    std::optional<std::uint64_t> period{}; \
    bool all = false;                      \
    double ratio = 0;                      \
    std::vector<std::string> words{};      \
    std::uint64_t timeout = 0;             \
    std::optional<std::string> name{};

// Everything that walks a record's fields, on one record.
template <class Record>
void walk_every_way(const Record& record) {
    std::string text;
    yav::cli::append_debug(text, record);
    yav::argparse::ParseResult result(yav::cli::argument_table<Record>);
    static_cast<void>(yav::cli::convert_chosen<std::variant<Record>>(result));
    std::vector<std::string> line;
    std::optional<yav::argparse::Error> refused;
    static_cast<void>(yav::cli::append_record(line, {&yav::cli::root_command()}, record, refused));
}

#define FIELD_CASE(case_name, ...)                                                                            \
    struct case_name {                                                                                        \
        using Self = case_name;                                                                               \
        CASE_MEMBERS                                                                                          \
        static consteval auto declare(auto yav) { return yav.subcommand(#case_name, "A case", __VA_ARGS__); } \
    };                                                                                                        \
    [[maybe_unused]] constexpr auto case_name##_walks = &walk_every_way<case_name>;                           \
    static_assert(!yav::cli::argument_table<case_name>.empty(), #case_name " declares its arguments")

FIELD_CASE(sound_declaration, yav.option(of<&Self::period>), yav.option(of<&Self::all>),
           yav.option(of<&Self::timeout>).with_default("500"), yav.positional(of<&Self::name>),
           yav.positional(of<&Self::words>));

#if defined(ALL_FAULTS)
FIELD_CASE(flag_as_positional, yav.positional(of<&Self::all>));
FIELD_CASE(member_type_without_value, yav.option(of<&Self::ratio>));
FIELD_CASE(list_as_option, yav.option(of<&Self::words>));
FIELD_CASE(default_on_optional_member, yav.option(of<&Self::name>).with_default("x"));
FIELD_CASE(default_does_not_parse, yav.option(of<&Self::timeout>).with_default("5OO"));
FIELD_CASE(int_as_option, yav.option(of<&Self::count>));
FIELD_CASE(int_as_positional, yav.positional(of<&Self::count>));
FIELD_CASE(float_as_option, yav.option(of<&Self::share>));
FIELD_CASE(struct_as_option, yav.option(of<&Self::span>));
FIELD_CASE(optional_int_as_option, yav.option(of<&Self::limit>));
FIELD_CASE(default_on_flag, yav.option(of<&Self::all>).with_default("true"));
FIELD_CASE(renamed_onto_another, yav.option(of<&Self::period>), yav.option(of<&Self::all>).with_long("period"));
#endif

}  // namespace
