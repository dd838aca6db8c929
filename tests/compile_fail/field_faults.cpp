// Each fault of a record's declaration must stop the build with one
// message, naming the record and the field at fault, and nothing may
// cascade from it: each case record is also rendered, converted and written
// back, as a program's own records are. Each case is a record whose
// subcommand is named after the case; see grammar_faults.cpp for how CTest
// runs them. It includes only the engine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "yav/argparse/declare.hpp"
#include "yav/argparse/record_command_line.hpp"
#include "yav/argparse/record_conversion.hpp"
#include "yav/argparse/record_grammar.hpp"
#include "yav/argparse/record_rendering.hpp"

// Named, not unnamed: a record must have linkage for its members to be named.
namespace field_cases {

using yav::argparse::of;

// A type no argument gives.
struct Span {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    bool operator==(const Span&) const = default;
};

// A value type of its own whose trait lacks `sample` (and one whose trait
// holds `expected` as text the build cannot keep): each trait's fault, not
// the field's.
struct Weight {
    std::uint64_t grams = 0;
    bool operator==(const Weight&) const = default;
};
struct Colour {
    std::uint64_t rgb = 0;
    bool operator==(const Colour&) const = default;
};

}  // namespace field_cases

template <>
struct yav::argparse::ValueTrait<field_cases::Weight> {
    static constexpr std::string_view name = "weight";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view word) { return !word.empty(); }
    static constexpr std::string_view expected() { return "expected a weight"; }
    static field_cases::Weight read(std::string_view word) { return {word.size()}; }
    static void append(std::string& out, field_cases::Weight value) { out.append(value.grams, 'g'); }
};
template <>
struct yav::argparse::ValueTrait<field_cases::Colour> {
    static constexpr std::string_view name = "colour";
    static constexpr std::string_view sample = "red";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view word) { return !word.empty(); }
    static std::string expected() { return "expected a colour"; }
    static field_cases::Colour read(std::string_view word) { return {word.size()}; }
    static void append(std::string& out, field_cases::Colour value) { out.append(value.rgb, 'c'); }
};

namespace field_cases {

// Everything that walks a record's fields, on one record.
template <class Record>
void walk_every_way(const Record& record) {
    static_assert(yav::argparse::record_is_sound<Record>());
    std::string text;
    yav::argparse::append_debug(text, record);
    yav::argparse::ParseResult result(yav::argparse::argument_table<Record>);
    static_cast<void>(yav::argparse::convert_chosen<std::variant<Record>>(result, {}));
    static constexpr yav::argparse::Command root("cases");
    static_cast<void>(yav::argparse::command_line_choosing(root, std::variant<Record>(record)));
}

// A case: a record of the members given, every one declared (or, in the
// cases about undeclared members, not), named after the case.
#define FIELD_CASE(case_name, members, ...) \
    RECORD_CASE(case_name, members bool operator==(const Self&) const = default;, __VA_ARGS__)
// The same, with no comparison unless the members declare one.
#define RECORD_CASE(case_name, members, ...)                                                                          \
    struct case_name {                                                                                                \
        using Self = case_name;                                                                                       \
        members static consteval auto declare(auto yav) { return yav.subcommand(#case_name, "A case", __VA_ARGS__); } \
    };                                                                                                                \
    [[maybe_unused]] constexpr auto case_name##_walks = &walk_every_way<case_name>;                                   \
    static_assert(!yav::argparse::argument_table<case_name>.empty(), #case_name " declares its arguments")

FIELD_CASE(sound_declaration, std::optional<std::uint64_t> period{}; bool all = false; std::uint64_t timeout = 0;
           std::optional<std::string> name{}; std::vector<std::string> words{};
           , yav.option(of<&Self::period>), yav.option(of<&Self::all>),
           yav.option(of<&Self::timeout>).with_default("500"), yav.positional(of<&Self::name>),
           yav.positional(of<&Self::words>));

#if defined(ALL_FAULTS)
FIELD_CASE(flag_as_positional, bool all = false;, yav.positional(of<&Self::all>));
FIELD_CASE(member_type_without_value, double ratio = 0;, yav.option(of<&Self::ratio>));
FIELD_CASE(list_as_option, std::vector<std::string> words{};, yav.option(of<&Self::words>));
FIELD_CASE(default_on_optional_member, std::optional<std::string> name{};
           , yav.option(of<&Self::name>).with_default("x"));
FIELD_CASE(default_does_not_parse, std::uint64_t timeout = 0;, yav.option(of<&Self::timeout>).with_default("5OO"));
FIELD_CASE(int_as_option, int count = 0;, yav.option(of<&Self::count>));
FIELD_CASE(int_as_positional, int count = 0;, yav.positional(of<&Self::count>));
FIELD_CASE(float_as_option, float share = 0;, yav.option(of<&Self::share>));
FIELD_CASE(struct_as_option, Span span{};, yav.option(of<&Self::span>));
FIELD_CASE(optional_int_as_option, std::optional<int> limit{};, yav.option(of<&Self::limit>));
FIELD_CASE(default_on_flag, bool all = false;, yav.option(of<&Self::all>).with_default("true"));
FIELD_CASE(trait_without_sample, Weight weight{};, yav.option(of<&Self::weight>));
FIELD_CASE(optional_trait_without_sample, std::optional<Weight> weight{};, yav.positional(of<&Self::weight>));
FIELD_CASE(trait_expecting_a_string, Colour colour{};, yav.positional(of<&Self::colour>));
FIELD_CASE(renamed_onto_another, std::optional<std::uint64_t> period{}; bool all = false;
           , yav.option(of<&Self::period>), yav.option(of<&Self::all>).with_long("period"));
// A member the declaration leaves out would be parsed, rendered and written
// back by no one.
FIELD_CASE(member_not_declared, bool all = false; bool quiet = false;, yav.option(of<&Self::all>));
FIELD_CASE(member_declared_twice, bool all = false;, yav.option(of<&Self::all>), yav.option(of<&Self::all>));
// A member that takes its declared default, where the field declares none.
FIELD_CASE(default_not_declared, std::uint64_t timeout = yav::argparse::declared_default<&Self::timeout>();
           , yav.option(of<&Self::timeout>));
// Records are compared, so a record without == is a fault of its own.
RECORD_CASE(record_not_comparable, bool all = false;, yav.option(of<&Self::all>));
#endif

}  // namespace field_cases
