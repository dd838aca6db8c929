// The grammar checks, run while the program runs: the same functions stop
// the build on a fault (see tests/compile_fail), so here each fault is a
// value whose every part can be compared.
#include "yav/argparse/checks.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// Checks, at run time, the code that finds faults in command grammars, holds their texts and reads
// whole numbers. Most tests walk a table of inputs with the exact result wanted, so a row covers
// both that a fault is found and how it is worded. Faults pass through one helper that copies
// their four texts into a plain struct, which can be compared and printed; four empty texts stand
// for a sound grammar. The later tests pin the limits those messages depend on: how much a text
// holds, where it is split for display, and which numbers are read. No test relies on another
// having run.
struct Shown {
    std::string what, command, first, second;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << '{' << shown.what << ", " << shown.command << ", " << shown.first << ", " << shown.second << '}';
    }
};

// Copies the texts out of the fault, so the result stays valid after a temporary fault, as the
// tests pass in, is gone.
Shown shown(const Fault& fault) {
    return {std::string(fault.what.view()), std::string(fault.command.view()), std::string(fault.first.view()),
            std::string(fault.second.view())};
}

// The table is passed to the check whole, because most faults lie between two entries and the
// order of entries can decide the outcome.
struct ArgumentCase {
    std::vector<Arg> table;
    Shown expected;  // all empty: no fault
};

// Being consteval, this builds the argument while compiling, even with a default that does not
// parse: "4294967296" is accepted here and is reported only once argument_fault reads the table.
consteval Arg u32_with_default(std::string_view value) {
    return Arg::option("gen", "gen").with_type<std::uint32_t>().with_default(value);
}
consteval Arg u64_with_default(std::string_view value) {
    return Arg::option("timeout", "timeout").with_type<std::uint64_t>().with_default(value);
}

TEST(ArgumentFault, NamesTheFirstFaultWithTheCommandAndBothNames) {
    // A std::string, not a literal, so that the rows can put the refused text in front of it with
    // +.
    const std::string u64_expected = "expected a whole number from 0 to 18446744073709551615";
    // The last text pairs the ids of the two arguments, not their long names: flag("every", "all")
    // after flag("all", "all") gives "--all" with "all and every". Clashes with the built-in help
    // and version are found although no row declares those two, and the built-in comes second, as
    // in "hush and help" for -h. The positional rows come in both orders, since only one order is
    // a fault.
    const std::vector<ArgumentCase> cases{
        {{}, {}},
        {{Arg::flag("all", "all"), Arg::flag("all", "every")}, {"duplicate_argument_id", "stop", "all", "all and all"}},
        {{Arg::flag("all", "all"), Arg::flag("every", "all")},
         {"duplicate_long_name", "stop", "--all", "all and every"}},
        {{Arg::flag("all", "all").with_hidden_alias("x"), Arg::flag("every", "every").with_hidden_alias("x")},
         {"duplicate_long_name", "stop", "--x", "all and every"}},
        {{Arg::flag("all", "all").with_short('a'), Arg::flag("any", "any").with_short('a')},
         {"duplicate_short_name", "stop", "-a", "all and any"}},
        // A positional has no names to clash: its id is all that counts.
        {{Arg::positional("all"), Arg::flag("every", "all")}, {}},
        {{Arg::flag("helper", "help")}, {"duplicate_long_name", "stop", "--help", "helper and help"}},
        {{Arg::flag("verbose", "verbose").with_short('V')},
         {"duplicate_short_name", "stop", "-V", "verbose and version"}},
        {{Arg::flag("hush", "hush").with_short('h')}, {"duplicate_short_name", "stop", "-h", "hush and help"}},
        {{Arg::positional("from"), Arg::positional("to").as_required()},
         {"required_positional_after_optional", "stop", "from", "to"}},
        {{Arg::positional("to").as_required(), Arg::positional("from")}, {}},
        {{Arg::positional("words").as_list(), Arg::positional("to")},
         {"repeated_positional_not_last", "stop", "words", "to"}},
        {{Arg::positional("to"), Arg::positional("words").as_list()}, {}},
        // Defaults, at the ends of each number range and just past them.
        {{u64_with_default("0")}, {}},
        {{u64_with_default("+18446744073709551615")}, {}},
        {{u64_with_default("18446744073709551616")},
         {"default_does_not_parse", "stop", "timeout", "18446744073709551616: " + u64_expected}},
        {{u64_with_default("5OO")}, {"default_does_not_parse", "stop", "timeout", "5OO: " + u64_expected}},
        {{u64_with_default("-1")}, {"default_does_not_parse", "stop", "timeout", "-1: " + u64_expected}},
        {{u64_with_default("+")}, {"default_does_not_parse", "stop", "timeout", "+: " + u64_expected}},
        {{u32_with_default("4294967295")}, {}},
        {{u32_with_default("4294967296")},
         {"default_does_not_parse", "stop", "gen", "4294967296: expected a whole number from 0 to 4294967295"}},
        {{Arg::option("name", "name").with_default("anything")}, {}},
        // Where the declarations said where they are, the fault names it.
        {{Arg::flag("all", "all").declared_at("records.hpp", 9),
          Arg::flag("every", "all").declared_at("records.hpp", 10)},
         {"duplicate_long_name", "stop", "--all", "all at records.hpp:9 and every at records.hpp:10"}},
        {{u32_with_default("x").declared_at("records.hpp", 4294967295U)},
         {"default_does_not_parse", "stop", "gen at records.hpp:4294967295",
          "x: expected a whole number from 0 to 4294967295"}},
    };
    for (const ArgumentCase& one : cases) {
        // The wanted fault is streamed as well, to tell which row failed; a sound row prints four
        // empty texts.
        EXPECT_EQ(shown(argument_fault("stop", one.table)), one.expected) << one.expected;
    }
}

TEST(SubcommandFault, NamesTheParentAndBothSubcommands) {
    const std::array clash{Command("start"), Command("start")};
    EXPECT_EQ(shown(subcommand_fault("live", clash)), (Shown{"duplicate_subcommand_name", "live", "start", "start"}));
    // The clash is on the alias "start", yet the fault gives the names of the two commands, the
    // earlier one first.
    const std::array alias{Command("start"), Command("begin").hidden_alias("start")};
    EXPECT_EQ(shown(subcommand_fault("live", alias)), (Shown{"duplicate_subcommand_name", "live", "start", "begin"}));
    // Neither command is named help: the alias collides with the built-in subcommand, which the
    // fault names second.
    const std::array help{Command("start"), Command("stop").hidden_alias("help")};
    EXPECT_EQ(shown(subcommand_fault("live", help)), (Shown{"duplicate_subcommand_name", "live", "stop", "help"}));
    // One command can clash with itself when its alias repeats its own name, so both texts are the
    // same.
    const std::array self{Command("start").hidden_alias("start")};
    EXPECT_EQ(shown(subcommand_fault("live", self)), (Shown{"duplicate_subcommand_name", "live", "start", "start"}));
    const std::array sound{Command("start").hidden_alias("begin"), Command("stop")};
    EXPECT_FALSE(subcommand_fault("live", sound).found());
}

// A name longer than a fault can hold is cut, never overrun.
TEST(FaultText, KeepsWhatFitsOfALongName) {
    const std::string longer(100, 'n');
    const FaultText text(longer);
    // One place of the array is never filled with text, hence the size less one.
    EXPECT_EQ(text.view(), longer.substr(0, text.text.size() - 1));
    EXPECT_EQ(FaultText("").view(), "");
}

// Appended texts and numbers are cut where the text is full, never overrun.
TEST(FaultText, AppendsTextsAndNumbersUpToWhatFits) {
    // Zero must still give one digit; a loop that stops once the value reaches zero would write
    // none.
    EXPECT_EQ(FaultText("at ").append_number(0).view(), "at 0");
    EXPECT_EQ(FaultText("at ").append("x:").append_number(std::numeric_limits<std::uint64_t>::max()).view(),
              "at x:18446744073709551615");
    // A text holds 95 characters, so 93 leave room for two: 12345 is cut to its leading digits
    // "12".
    const std::string almost(93, 'n');
    EXPECT_EQ(FaultText(almost).append_number(12345).view(), almost + "12");
    EXPECT_EQ(FaultText(std::string(95, 'n')).append("more").view(), std::string(95, 'n'));
}

// A compile error shows a fault's texts in pieces: joined, they are the
// text; none is longer than clang shows whole; a long text is cut after a
// space where there is one.
TEST(FaultPieces, JoinToTheTextEachShownWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // 36 characters is the longest piece: a line of 36 stays whole and one more makes a second
    // piece. The message beginning "5OO:" is cut after the space that is its 36th character. A
    // space at the very start is no place to cut, and an empty text still gives one empty piece.
    const std::string line(36, 'l');
    const std::vector<Case> cases{
        {"", {""}},
        {"all", {"all"}},
        {line, {line}},
        {line + "x", {line, "x"}},
        {"5OO: expected a whole number from 0 to 18446744073709551615",
         {"5OO: expected a whole number from 0 ", "to 18446744073709551615"}},
        {" " + line, {std::string(" ") + std::string(35, 'l'), "l"}},
        {std::string(95, 'w'), {std::string(36, 'w'), std::string(36, 'w'), std::string(23, 'w')}},
    };
    for (const Case& one : cases) {
        std::vector<std::string> pieces;
        // Before "::" only namespaces, types and templates are looked up, so this shown is a
        // namespace and not the helper function above.
        for (std::size_t i = 0; i < shown::piece_count(one.text); ++i) {
            pieces.emplace_back(shown::piece(one.text, i));
        }
        EXPECT_EQ(pieces, one.pieces) << one.text;
    }
}

TEST(WholeNumber, ReadsEveryWholeNumberUpToItsLimitAndNothingElse) {
    constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();
    // Kept in 64 bits because the limit is passed as a value, not chosen by type.
    constexpr std::uint64_t u32_max = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::string_view text;
        std::uint64_t max;
        // An empty optional means refused, which keeps a refusal apart from a valid 0.
        std::optional<std::uint64_t> expected;
    };
    // Both overflowing rows have 20 digits, as the largest value does, so length alone cannot
    // settle it. Unchecked 64-bit arithmetic would wrap 18446744073709551616 to 0 and
    // 99999999999999999999 to 7766279631452241919, which both look like valid results. One leading
    // plus and leading zeros are accepted; a minus is refused even before 0.
    const std::vector<Case> cases{
        {"0", u64_max, 0},
        {"+0", u64_max, 0},
        {"007", u64_max, 7},
        {"18446744073709551615", u64_max, u64_max},
        {"18446744073709551616", u64_max, std::nullopt},
        {"99999999999999999999", u64_max, std::nullopt},
        {"4294967295", u32_max, u32_max},
        {"4294967296", u32_max, std::nullopt},
        {"", u64_max, std::nullopt},
        {"+", u64_max, std::nullopt},
        {"++1", u64_max, std::nullopt},
        {"-0", u64_max, std::nullopt},
        {" 1", u64_max, std::nullopt},
        {"1 ", u64_max, std::nullopt},
        {"1/", u64_max, std::nullopt},  // '/' and ':' sit just outside '0'..'9'
        {"1:", u64_max, std::nullopt},
        {"\xD9\xA1", u64_max, std::nullopt},  // ARABIC-INDIC DIGIT ONE is not a digit here
    };
    for (const Case& one : cases) {
        EXPECT_EQ(read_whole_number(one.text, one.max), one.expected) << one.text;
    }
    // The limit itself is included: "+42" against 42 is read, "43" is not.
    static_assert(read_whole_number("+42", 42) == 42U && !read_whole_number("43", 42),
                  "numbers are read while compiling too, up to the limit given");
}

}  // namespace
}  // namespace yav::argparse
