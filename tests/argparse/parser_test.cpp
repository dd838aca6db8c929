// The engine against a small grammar of its own: each argument vector with the
// values it must yield, or the kind of error it must end in.
#include "yav/argparse/parser.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tip_lines.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {
namespace {

// A subcommand the test's grammar declares: one it lacks fails the test
// where it is asked for, instead of a null pointer being followed.
const Command& subcommand(const Command& command, std::string_view name) {
    const Command* found = command.find_subcommand(name);
    if (found == nullptr) {
        throw std::invalid_argument("the grammar has no subcommand '" + std::string(name) + "'");
    }
    return *found;
}

constexpr std::array put_args{
    Arg::positional("key").with_value_name("KEY").as_required(),
    Arg::positional("val").with_value_name("VAL").with_default("x"),
    Arg::option("count", "count").with_value_name("COUNT").with_type<std::uint64_t>(),
    Arg::option("size", "size").with_value_name("SIZE").with_type<std::uint32_t>(),
    Arg::option("file", "file").with_value_name("FILE").with_type<Path>(),
    Arg::flag("force", "force").with_hidden_alias("yes"),
    Arg::option("note", "note").with_value_name("NOTE").with_short('n').with_help("A note"),
};
// No type is given, and describe() reads the list as strings, so each word comes back unconverted.
constexpr std::array log_args{
    Arg::positional("words").with_value_name("WORDS").as_trailing_list(),
};

// tool put KEY [VAL] [options] | tool log [WORDS]... | tool group (inner | outer)
constexpr std::array group_commands{
    Command("inner").about("Secret").hidden(),
    Command("outer").about("Public"),
};
// Only "group" requires a subcommand, which shows in usage lines: "tool group <COMMAND>" against
// "tool [COMMAND]" for the root.
constexpr std::array tool_commands{
    Command("put").about("Store a value").args(put_args),
    Command("log").about("Write words").hidden_alias("journal").args(log_args),
    Command("group").about("A group").subcommand_required().help_when_empty().subcommands(group_commands),
};
// The version is declared on the root alone, so "--version" and "-V" work there while "put k
// --version" is an unknown argument.
constexpr Command tool = Command("tool").about("A tool").version("2.0").help_when_empty().subcommands(tool_commands);

// Returns a copy, so each caller has a root of its own at its own address. Tests that compare an
// error's path with &tool must parse with tool itself, as ErrorData does.
Command tool_grammar() {
    return tool;
}

// An outcome's error as its reader sees it.
std::string shown(const Result<ParseResult>& outcome, const Command& grammar, const Style& style = {}) {
    // A success has no error to read, so it yields a fixed text that matches no expected message
    // and makes the failing comparison readable.
    return outcome ? std::string("(a parse result)") : render_error(outcome.error(), grammar, style);
}

// Takes the value of `arg` as a T and appends the word its trait gives
// back, or "-" when it has none.
template <class T>
void append_taken_as(std::string& out, ParseResult& result, const Arg& arg) {
    const std::optional<T> value = result.take_one<T>(arg);
    if (value) {
        ValueTrait<T>::append(out, *value);
    } else {
        out += "-";
    }
}
// The same, as whichever of `Types` `arg` is declared with.
template <class... Types>
void append_taken(std::string& out, ParseResult& result, const Arg& arg) {
    const bool listed =
        ((arg.type == &value_type_of<Types> ? (append_taken_as<Types>(out, result, arg), true) : false) || ...);
    ASSERT_TRUE(listed) << arg.id << " has a type this test does not list";
}

// Takes every declared value by its type and writes "name{id=value ...}",
// nested for the chosen subcommand, so one string pins the whole result.
std::string describe(std::string_view name, ParseResult& result, const Command& command) {
    std::string out(name);
    out += "{";
    for (const Arg& arg : command.arguments()) {
        out.append(" ").append(arg.id).append("=");
        if (arg.multiple) {
            const auto values = result.take_strings(arg);
            out += "[";
            for (const std::string& value : values.value_or(std::vector<std::string>{})) {
                out.append(value).append(";");
            }
            out += "]";
            continue;
        }
        append_taken<bool, std::string, std::uint64_t, std::uint32_t, Path>(out, result, arg);
    }
    if (auto chosen = result.take_subcommand()) {
        out.append(" ").append(describe(chosen->name, chosen->result, subcommand(command, chosen->name)));
    }
    return out + " }";
}

// The words are views, so whatever they point at must outlive the case; the table below uses
// string literals, which last for the whole run.
struct Case {
    std::vector<std::string_view> words;  // after the program name
    std::string expected;                 // describe() output, or the error kind's name
};

// A failing case names its words.
void PrintTo(const Case& row, std::ostream* out) {
    *out << testing::PrintToString(row.words);
}

// Holds nothing of its own: it only carries one Case to the test body, so each row of the table
// runs and fails as a separate test.
class ParserTable : public testing::TestWithParam<Case> {};

TEST_P(ParserTable, GivesItsOutcome) {
    const Case& c = GetParam();
    // parse() takes the program name as the first word, so it is put in front of the row's words;
    // the empty row therefore parses just "tool".
    std::vector<std::string_view> words{"tool"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const Command grammar = tool_grammar();
    // Not const, because describe() takes the values out of the result.
    auto outcome = parse(grammar, words);
    // Success and failure both become one string, so a single comparison covers either, and a row
    // that ends the wrong way shows what it got instead.
    const std::string actual =
        outcome ? describe("tool", outcome.value(), grammar) : std::string(kind_name(outcome.error().kind));
    EXPECT_EQ(actual, c.expected);
}

// The closing brace of "put" is included, so a row that uses this adds only the root's " }". It
// fits rows that give nothing but positionals.
const std::string put_defaults = "count=- size=- file=- force=false note=- }";

INSTANTIATE_TEST_SUITE_P(
    Words, ParserTable,
    testing::Values(
        // positionals, defaults, flags and options in any order
        Case{{"put", "k"}, "tool{ put{ key=k val=x " + put_defaults + " }"},
        Case{{"put", "--force", "k", "v"}, "tool{ put{ key=k val=v count=- size=- file=- force=true note=- } }"},
        Case{{"put", "k", "--count", "7", "--size=+9"},
             "tool{ put{ key=k val=x count=7 size=9 file=- force=false note=- } }"},
        Case{{"put", "k", "--yes"}, "tool{ put{ key=k val=x count=- size=- file=- force=true note=- } }"},
        // the short option: separate, attached and after '='
        Case{{"put", "k", "-n", "hi"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=hi } }"},
        Case{{"put", "k", "-nhi"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=hi } }"},
        Case{{"put", "k", "-n=hi"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=hi } }"},
        // values beginning with '-' only after '='; '--' ends option reading
        Case{{"put", "k", "--note=-x"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=-x } }"},
        Case{{"put", "k", "--note", "-x"}, "ValueRequired"},
        Case{{"put", "--", "-k", "-v"}, "tool{ put{ key=-k val=-v " + put_defaults + " }"},
        Case{{"put", "k", "--note"}, "ValueRequired"},
        Case{{"put", "k", "-", "--note", "-"}, "tool{ put{ key=k val=- count=- size=- file=- force=false note=- } }"},
        // a help flag where the value should be is read as the help flag
        Case{{"put", "k", "--note", "--help"}, "DisplayHelp"}, Case{{"put", "k", "-n", "-h"}, "DisplayHelp"},
        Case{{"put", "--count", "--help"}, "DisplayHelp"},
        Case{{"put", "k", "--note=--help"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=--help } }"},
        Case{{"put", "k", "-n=-h"}, "tool{ put{ key=k val=x count=- size=- file=- force=false note=-h } }"},
        Case{{"put", "k", "--count=--help"}, "InvalidValue"},
        // trailing words take everything after their first word; alias
        Case{{"log", "a", "--force", "-h", "--", "b"}, "tool{ log{ words=[a;--force;-h;--;b;] } }"},
        Case{{"journal"}, "tool{ log{ words=[] } }"}, Case{{"log", "-x"}, "UnknownArgument"},
        // subcommands, hidden ones included; required subcommand
        Case{{"group", "inner"}, "tool{ group{ inner{ } } }"}, Case{{"group", "--"}, "MissingSubcommand"},
        Case{{"group"}, "DisplayHelpOnEmpty"}, Case{{}, "DisplayHelpOnEmpty"}, Case{{"nope"}, "InvalidSubcommand"},
        Case{{"Put", "k"}, "InvalidSubcommand"}, Case{{"group", "nope"}, "InvalidSubcommand"},
        // help and version, which win over anything wrong elsewhere
        Case{{"put", "--count", "abc", "--help"}, "DisplayHelp"}, Case{{"put", "-h"}, "DisplayHelp"},
        Case{{"help", "group", "inner"}, "DisplayHelp"}, Case{{"group", "help", "outer"}, "DisplayHelp"},
        Case{{"help", "nope"}, "InvalidSubcommand"}, Case{{"--version"}, "DisplayVersion"},
        Case{{"-V"}, "DisplayVersion"}, Case{{"put", "k", "--version"}, "UnknownArgument"},
        // input errors
        Case{{"put"}, "MissingRequiredArgument"}, Case{{"put", "k", "v", "w"}, "UnknownArgument"},
        Case{{"put", "k", "--bogus"}, "UnknownArgument"}, Case{{"put", "k", "-z"}, "UnknownArgument"},
        Case{{"put", "k", "--force=yes"}, "UnexpectedValue"},
        Case{{"put", "k", "--force", "--yes"}, "DuplicateArgument"},
        Case{{"put", "k", "-n", "a", "--note", "b"}, "DuplicateArgument"},
        // typed values
        Case{{"put", "k", "--count", "18446744073709551615"},
             "tool{ put{ key=k val=x count=18446744073709551615 size=- file=- force=false note=- } }"},
        Case{{"put", "k", "--count", "18446744073709551616"}, "InvalidValue"},
        Case{{"put", "k", "--count", "007"}, "tool{ put{ key=k val=x count=7 size=- file=- force=false note=- } }"},
        Case{{"put", "k", "--count="}, "InvalidValue"}, Case{{"put", "k", "--count=-1"}, "InvalidValue"},
        Case{{"put", "k", "--count", " 1"}, "InvalidValue"}, Case{{"put", "k", "--count", "++1"}, "InvalidValue"},
        Case{{"put", "k", "--size", "4294967295"},
             "tool{ put{ key=k val=x count=- size=4294967295 file=- force=false note=- } }"},
        Case{{"put", "k", "--size", "4294967296"}, "InvalidValue"}, Case{{"put", "k", "--size=-0"}, "InvalidValue"},
        Case{{"put", "k", "--size=-1"}, "InvalidValue"},
        Case{{"put", "k", "--size=9223372036854775808"}, "InvalidValue"},
        Case{{"put", "k", "--size=-9223372036854775808"}, "InvalidValue"},
        Case{{"put", "k", "--file", "a\xff"},
             "tool{ put{ key=k val=x count=- size=- file=a\xff force=false note=- } }"},
        Case{{"put", "k", "--file="}, "InvalidValue"}, Case{{"put", "k\xff"}, "InvalidUtf8"},
        Case{{"put", "k", "--count", "1\xff"}, "InvalidUtf8"}, Case{{"\xff"}, "InvalidSubcommand"},
        // A word no argument takes is what it is, UTF-8 or not: here a word too many.
        Case{{"put", "k", "v", "\xff"}, "UnknownArgument"}));

// The first line of the message is 82 characters long, and the 20-digit maximum after a space
// would make it 103, so the number moves down. It is indented by seven spaces, the length of
// "error: ". The usage and the hint name "tool put", the command that refused the value, not the
// root.
TEST(ParserMessages, FrameTheErrorWithUsageAndHint) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "put", "k", "--count", "5s"};
    const auto outcome = parse(grammar, words);
    // Stops the test here on a success, since the lines below read the error.
    ASSERT_FALSE(outcome);
    // A line longer than the width wraps, like help does, under its text:
    // a continuation at the margin could pass for a message of its own.
    EXPECT_EQ(shown(outcome, grammar),
              "error: invalid value '5s' for '--count <COUNT>': expected a whole number from 0 to\n"
              "       18446744073709551615\n\n"
              "Usage: tool put [OPTIONS] <KEY> [VAL]\n\n"
              "For more information, try 'tool put --help'.\n");
    // Bad input exits with 2; help that was asked for exits with 0, as the "group --help" test
    // checks.
    EXPECT_EQ(outcome.error().exit_code(), 2);
}

TEST(ParserMessages, ShowWordsAsValidUtf8WithoutControlCharacters) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "put", "k", "--b\xff\x1b[2J"};
    const auto outcome = parse(grammar, words);
    ASSERT_FALSE(outcome);
    EXPECT_NE(shown(outcome, grammar).find("unexpected argument '--b\\xff\\u{1b}[2J' found"), std::string::npos)
        << shown(outcome, grammar);
}

// "inner" can be run but must not be listed, and the built-in "help" comes after the declared
// commands. The options hold no version entry, because "group" declares none.
TEST(ParserMessages, HelpListsVisibleCommandsAndHidesHiddenOnes) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "group", "--help"};
    const auto outcome = parse(grammar, words);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().exit_code(), 0);
    EXPECT_EQ(shown(outcome, grammar),
              "A group\n\n"
              "Usage: tool group <COMMAND>\n\n"
              "Commands:\n"
              "  outer  Public\n"
              "  help   Print this message or the help of the given subcommand(s)\n\n"
              "Options:\n"
              "  -h, --help  Print help\n");
}

// "help put" must give the help of "put", with its own usage line. The help text starts in column
// 23: the longest entry, "--count <COUNT>" with its six spaces of indent, is 21 wide, and two
// spaces follow. An option without a short name keeps that indent so that the long names line up.
// "--yes" must not appear beside "--force".
TEST(ParserMessages, HelpShowsArgumentsWithValueNamesDefaultsAndNoHiddenAlias) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "help", "put"};
    const auto outcome = parse(grammar, words);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(shown(outcome, grammar),
              "Store a value\n\n"
              "Usage: tool put [OPTIONS] <KEY> [VAL]\n\n"
              "Arguments:\n"
              "  <KEY>\n"
              "  [VAL]  [default: x]\n\n"
              "Options:\n"
              "      --count <COUNT>\n"
              "      --size <SIZE>\n"
              "      --file <FILE>\n"
              "      --force\n"
              "  -n, --note <NOTE>    A note\n"
              "  -h, --help           Print help\n");
}

TEST(ParserMessages, SuggestTheNearestVisibleNameOnly) {
    const Command grammar = tool_grammar();
    // Cuts the message from "tip: " to the end of that line, or gives an empty string when there
    // is no tip, so the checks below can demand that nothing is offered.
    const auto suggestion_in = [&grammar](std::vector<std::string_view> words) {
        const auto outcome = parse(grammar, words);
        const std::string message = shown(outcome, grammar);
        const std::size_t tip = message.find("tip: ");
        return tip == std::string::npos ? std::string() : message.substr(tip, message.find('\n', tip) - tip);
    };
    EXPECT_EQ(suggestion_in({"tool", "pu", "k"}), "tip: a similar subcommand exists: 'put'");
    EXPECT_EQ(suggestion_in({"tool", "put", "k", "--forc"}), "tip: a similar argument exists: '--force'");
    // Only the part before "=" is compared with the option names, and the value is left out of the
    // tip.
    EXPECT_EQ(suggestion_in({"tool", "put", "k", "--nots=x"}), "tip: a similar argument exists: '--note'");
    // Both positionals are filled here. Where they are still free, as in the next test, an unknown
    // option can get a tip about passing it as a value, and the result would not be empty.
    EXPECT_EQ(suggestion_in({"tool", "put", "k", "v", "--ye"}), "");  // a hidden alias is never offered
    EXPECT_EQ(suggestion_in({"tool", "journl"}), "");                 // nor is a command's hidden alias
    EXPECT_EQ(suggestion_in({"tool", "group", "iner"}), "");          // nor a hidden subcommand
    EXPECT_EQ(suggestion_in({"tool", "zzzz"}), "");
}

// In colour, a tip shows the word at fault in the error colour and what to
// type instead in the success colour; without colour, neither.
TEST(ParserMessages, TipsColourTheFaultAndTheRemedy) {
    const Command grammar = tool_grammar();
    // The required key is missing as well, but the unknown option is the error reported. With the
    // positionals free, the tip offers "--", after which "-x" is read as a value.
    const std::vector<std::string_view> words{"tool", "put", "-x"};
    const auto outcome = parse(grammar, words);
    const std::string coloured = shown(outcome, grammar, Style{.width = 100, .colour = true});
    // In ANSI codes 31 is red, 32 is green, 1 is bold and 0 resets. The quotes stay outside the
    // coloured part.
    EXPECT_NE(coloured.find("tip: to pass '\x1b[31m-x\x1b[0m' as a value, use '\x1b[32m-- -x\x1b[0m'"),
              std::string::npos)
        << coloured;
    EXPECT_NE(coloured.find("\x1b[1;31merror:\x1b[0m unexpected argument '-x' found"), std::string::npos) << coloured;
    // The default style is plain, so no escape byte may be left anywhere in the text.
    EXPECT_EQ(shown(outcome, grammar).find('\x1b'), std::string::npos);
}

TEST(ParserMessages, StyleSetsWidthAndColour) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "help", "put"};
    const auto help = parse(grammar, words);
    // Too narrow for help beside the names: it goes under each name.
    const std::string narrow = shown(help, grammar, Style{.width = 20, .colour = false});
    // At width 20 the entry alone takes 19 columns, so its help goes on the next line, indented by
    // ten spaces.
    EXPECT_NE(narrow.find("  -n, --note <NOTE>\n          A note\n"), std::string::npos) << narrow;
    const std::string wide = shown(help, grammar, Style{.width = 60, .colour = false});
    // At width 60 the help fits beside the names: it starts in column 23 and "A note" ends at 29.
    EXPECT_NE(wide.find("  -n, --note <NOTE>    A note\n"), std::string::npos) << wide;
    const std::string coloured = shown(help, grammar, Style{.width = 100, .colour = true});
    // Headings are bold and underlined (1;4), literal text to type is bold (1), and placeholders
    // such as [OPTIONS] stay plain.
    EXPECT_NE(coloured.find("\x1b[1;4mUsage:\x1b[0m \x1b[1mtool put\x1b[0m [OPTIONS]"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[1m-h, --help\x1b[0m"), std::string::npos);
    EXPECT_EQ(shown(help, grammar).find('\x1b'), std::string::npos);

    const std::vector<std::string_view> bad{"tool", "nope"};
    EXPECT_TRUE(shown(parse(grammar, bad), grammar, Style{.colour = true})
                    .starts_with("\x1b[1;31merror:\x1b[0m unrecognized subcommand"));
}

// Values are converted level by level from the root down, so of two bad
// values the one the user typed first is reported; each level's values end
// up in its own result.
constexpr std::array nested_root_args{Arg::option("outer", "outer").with_value_name("N").with_type<std::uint64_t>()};
constexpr std::array nested_sub_args{Arg::option("inner", "inner").with_value_name("N").with_type<std::uint64_t>()};
constexpr std::array nested_commands{Command("sub").about("Below").args(nested_sub_args)};
constexpr Command nested = Command("top").about("Above").args(nested_root_args).subcommands(nested_commands);

// With both values bad, a conversion from the innermost level outwards would report "y"; the test
// demands "x" and the root's name. Once the outer value is good, the error moves to "y" and names
// the whole path, "top sub".
TEST(ParserLevels, ConvertFromTheRootDown) {
    const std::vector<std::string_view> both_bad{"top", "--outer", "x", "sub", "--inner", "y"};
    const auto refused = parse(nested, both_bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::invalid_value);
    EXPECT_EQ(refused.error().word, "x");
    EXPECT_EQ(refused.error().command_name(), "top");

    const std::vector<std::string_view> inner_bad{"top", "--outer", "1", "sub", "--inner", "y"};
    const auto inner = parse(nested, inner_bad);
    ASSERT_FALSE(inner);
    EXPECT_EQ(inner.error().word, "y");
    EXPECT_EQ(inner.error().command_name(), "top sub");

    const std::vector<std::string_view> good{"top", "--outer", "1", "sub", "--inner", "2"};
    auto parsed = parse(nested, good);
    ASSERT_TRUE(parsed);
    // The argument is passed straight from the array the grammar was built on. This works because
    // the command refers to that array and holds no copy; arguments are recognised by identity,
    // not by content.
    EXPECT_EQ(parsed.value().take_one<std::uint64_t>(nested_root_args[0]), 1U);
    // This points into the parsed result and removes nothing, unlike take_subcommand(), so it is
    // good only while parsed lives.
    SubcommandMatch* const sub = parsed.value().chosen_subcommand();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->name, "sub");
    EXPECT_EQ(sub->result.take_one<std::uint64_t>(nested_sub_args[0]), 2U);
}

// An option left without its value (the next word starts with '-') ends
// the parse with an error only once the words are read: help or the version
// given anywhere after it wins, at the level it is given at; any other fault
// after it is reported as the missing value, the first fault on the line.
constexpr std::array ends_root_args{
    Arg::option("name", "name").with_value_name("NAME").with_short('n'),
    Arg::flag("loud", "loud").with_short('l'),
};
constexpr std::array ends_sub_args{Arg::option("inner", "inner").with_value_name("N").with_type<std::uint64_t>()};
constexpr std::array ends_commands{Command("sub").about("Below").args(ends_sub_args)};
constexpr Command ends = Command("top").about("Above").version("1.0").args(ends_root_args).subcommands(ends_commands);

struct Ending {
    std::vector<std::string_view> words;  // program name first
    ErrorKind kind;
    std::string_view command;  // the command the outcome concerns
    std::string_view word;     // for a missing value: the word that came instead
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << testing::PrintToString(ending.words);
}

class MissingValue : public testing::TestWithParam<Ending> {};

TEST_P(MissingValue, EndsAsTheRestOfTheLineSays) {
    const Ending& ending = GetParam();
    const auto outcome = parse(ends, ending.words);
    ASSERT_FALSE(outcome) << testing::PrintToString(ending.words);
    EXPECT_EQ(kind_name(outcome.error().kind), kind_name(ending.kind));
    EXPECT_EQ(outcome.error().command_name(), ending.command);
    if (ending.kind == ErrorKind::value_required) {
        EXPECT_EQ(outcome.error().word, ending.word);
        EXPECT_EQ(outcome.error().arguments.front().arg->id, "name");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, MissingValue,
    testing::Values(
        // help and the version, long or short, alone or grouped
        Ending{{"top", "--name", "--help"}, ErrorKind::display_help, "top", ""},
        Ending{{"top", "-n", "-h"}, ErrorKind::display_help, "top", ""},
        Ending{{"top", "-n", "-V"}, ErrorKind::display_version, "top", ""},
        Ending{{"top", "-n", "-lV"}, ErrorKind::display_version, "top", ""},
        Ending{{"top", "-ln", "--version"}, ErrorKind::display_version, "top", ""},
        // later on the line, below it, and through the help subcommand
        Ending{{"top", "--name", "--loud", "sub", "--inner", "x", "-h"}, ErrorKind::display_help, "top sub", ""},
        Ending{{"top", "sub", "--inner", "--help"}, ErrorKind::display_help, "top sub", ""},
        Ending{{"top", "--name", "--loud", "help", "sub"}, ErrorKind::display_help, "top sub", ""},
        // anything else: the missing value, named with the word that came instead
        Ending{{"top", "--name"}, ErrorKind::value_required, "top", ""},
        Ending{{"top", "--name", "--loud"}, ErrorKind::value_required, "top", "--loud"},
        Ending{{"top", "-n", "--name", "x"}, ErrorKind::value_required, "top", "--name"},
        Ending{{"top", "--name", "-x", "--help"}, ErrorKind::value_required, "top", "-x"},
        Ending{{"top", "--name", "--", "--help"}, ErrorKind::value_required, "top", "--"},
        Ending{{"top", "--name", "--loud", "sub", "--inner", "x"}, ErrorKind::value_required, "top", "--loud"},
        Ending{{"top", "--name", "--loud", "help", "nope"}, ErrorKind::value_required, "top", "--loud"},
        Ending{{"top", "--name", "-l", "--loud"}, ErrorKind::value_required, "top", "-l"}));

// Each tip proposes a line (tip_lines.hpp makes it as a user would from what
// the tip shows); run back through the parser, the line parses, ends with
// help, or fails only for the reason the case names. A tip whose line would
// fail for the fault it mends is not given.
struct TipCase {
    const Command* grammar;
    std::vector<std::string_view> words;  // program name first
    Tip tip;
    std::vector<std::string_view> proposed;  // how each proposed line ends: "parses" or the error kind
};

void PrintTo(const TipCase& tip, std::ostream* out) {
    *out << testing::PrintToString(tip.words);
}

std::string ending_of(const Command& grammar, const tips::Line& line) {
    const std::vector<std::string_view> words(line.begin(), line.end());
    const auto outcome = parse(grammar, words);
    return outcome ? "parses" : std::string(kind_name(outcome.error().kind));
}

class Tips : public testing::TestWithParam<TipCase> {};

TEST_P(Tips, ProposeLinesThatWork) {
    const TipCase& c = GetParam();
    const auto outcome = parse(*c.grammar, c.words);
    ASSERT_FALSE(outcome);
    const Error& error = outcome.error();
    EXPECT_EQ(error.tip, c.tip);
    const std::string message = render_error(error, *c.grammar);
    const auto proposals = tips::proposals(c.words, error);
    ASSERT_EQ(proposals.size(), c.proposed.size()) << message;
    for (std::size_t index = 0; index < proposals.size(); ++index) {
        const tips::Proposal& proposal = proposals[index];
        EXPECT_NE(message.find("'" + proposal.shown + "'"), std::string::npos) << proposal.shown << "\n" << message;
        EXPECT_EQ(ending_of(*c.grammar, proposal.line), c.proposed[index])
            << testing::PrintToString(proposal.line) << "\n"
            << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, Tips,
    testing::Values(
        // the nearest names, a value after '=' kept
        TipCase{&tool, {"tool", "pu", "k"}, Tip::similar_names, {"parses"}},
        TipCase{&tool, {"tool", "put", "k", "--forc"}, Tip::similar_names, {"parses"}},
        TipCase{&tool, {"tool", "put", "k", "--nots=x"}, Tip::similar_names, {"parses"}},
        TipCase{&tool, {"tool", "grou"}, Tip::similar_names, {"DisplayHelpOnEmpty"}},
        // a value after '=': long, short, and a short option grouped after a flag
        TipCase{&tool, {"tool", "put", "k", "--note", "-x"}, Tip::value_after_equals, {"parses"}},
        TipCase{&tool, {"tool", "put", "k", "-n", "--"}, Tip::value_after_equals, {"parses"}},
        TipCase{&ends, {"top", "-ln", "-x", "sub"}, Tip::value_after_equals, {"parses"}},
        TipCase{&ends, {"top", "-n", "-x", "sub", "--inner", "1"}, Tip::value_after_equals, {"parses"}},
        // a value after '--'
        TipCase{&tool, {"tool", "put", "-x"}, Tip::value_after_dashes, {"parses"}},
        TipCase{&tool, {"tool", "put", "k", "--x=1"}, Tip::value_after_dashes, {"parses"}},
        TipCase{&tool, {"tool", "log", "-x"}, Tip::value_after_dashes, {"parses"}},
        // a subcommand named after '--'
        TipCase{&tool, {"tool", "--", "log", "a"}, Tip::subcommand_before_dashes, {"parses"}},
        TipCase{&tool, {"tool", "--", "put"}, Tip::subcommand_before_dashes, {"MissingRequiredArgument"}},
        // an option given before the subcommand that declares it
        TipCase{&tool, {"tool", "--count", "1", "put", "k"}, Tip::option_of_subcommand, {"parses"}},
        TipCase{&tool, {"tool", "-nhi", "put", "k"}, Tip::option_of_subcommand, {"parses"}},
        TipCase{&ends, {"top", "--inner", "2", "sub"}, Tip::option_of_subcommand, {"parses"}},
        // where no subcommand on the line takes it: the ones that do, named, no line proposed
        TipCase{&tool, {"tool", "--force"}, Tip::option_of_subcommands, {}},
        TipCase{&tool, {"tool", "--count", "1", "log"}, Tip::option_of_subcommands, {}},
        // no tip where its line would not parse: the type refuses the word,
        // or the rest of the line fails
        TipCase{&tool, {"tool", "put", "k", "--count", "-5"}, Tip::none, {}},
        TipCase{&tool, {"tool", "put", "k", "--size", "-x"}, Tip::none, {}},
        TipCase{&tool, {"tool", "put", "--note", "-x"}, Tip::none, {}},
        TipCase{&tool, {"tool", "put", "k", "--note", "-x", "--bogus"}, Tip::none, {}},
        TipCase{&tool, {"tool", "put", "-x", "v", "w"}, Tip::none, {}},
        TipCase{&tool, {"tool", "put", "k", "--bogus", "--help"}, Tip::none, {}},
        TipCase{&tool, {"tool", "group", "-x"}, Tip::none, {}},
        TipCase{&ends, {"top", "sub", "--inner", "-1"}, Tip::none, {}}));

TEST(ParseResultTakes, RemoveWhatTheyTake) {
    const Command grammar = tool_grammar();
    const std::vector<std::string_view> words{"tool", "put", "k"};
    auto outcome = parse(grammar, words);
    ASSERT_TRUE(outcome);
    ParseResult& root = outcome.value();
    EXPECT_EQ(root.subcommand_name(), "put");
    auto put = root.take_subcommand();
    ASSERT_TRUE(put);
    EXPECT_FALSE(root.subcommand_name());
    EXPECT_FALSE(root.take_subcommand());
    const std::span<const Arg> declared = subcommand(grammar, "put").arguments();
    EXPECT_EQ(put->result.take_one<std::string>(declared[0]), "k");
    EXPECT_FALSE(put->result.take_one<std::string>(declared[0]));
    EXPECT_FALSE(put->result.take_one<std::uint64_t>(declared[2]));
}

// Taken by the declared argument itself, a value needs no lookup; the
// chosen subcommand is filled and read in place.
TEST(ParseResultTakes, ByArgumentAndInPlace) {
    const Command grammar = tool_grammar();
    const Command& put = subcommand(grammar, "put");
    const std::span<const Arg> declared = put.arguments();
    Arena arena;
    ParseResult root(grammar.arguments(), &arena);
    EXPECT_EQ(root.chosen_subcommand(), nullptr);
    ParseResult& chosen = root.choose_subcommand("put", declared);
    chosen.add(declared[0], "k");
    chosen.add(declared[2], "7");
    chosen.add(declared[2], "8");

    SubcommandMatch* const match = root.chosen_subcommand();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->name, "put");
    EXPECT_EQ(&match->result, &chosen);
    EXPECT_EQ(match->result.take_one<std::string>(declared[0]), "k");
    EXPECT_EQ(match->result.take_one<std::uint64_t>(declared[2]), 7U);  // the first; both are taken
    EXPECT_FALSE(match->result.take_one<std::uint64_t>(declared[2]));
    EXPECT_FALSE(match->result.take_one<std::string>(declared[1]));
    EXPECT_EQ(root.subcommand_name(), "put");  // still chosen after reading

    // Choosing again replaces the choice.
    const std::span<const Arg> log = subcommand(grammar, "log").arguments();
    ParseResult& other = root.choose_subcommand("log", log);
    other.add(log[0], "a");
    other.add(log[0], "b");
    EXPECT_EQ(root.subcommand_name(), "log");
    EXPECT_EQ(root.chosen_subcommand()->result.take_strings(log[0]), (std::vector<std::string>{"a", "b"}));
}

// A word is kept as a view, so a temporary string is refused where it is
// passed, not read after it is gone.
template <class Word>
concept AddsWord = requires(ParseResult result, const Arg& arg, Word word) {
    result.add(arg, std::forward<Word>(word));
};
static_assert(AddsWord<const char*> && AddsWord<std::string_view> && AddsWord<const std::string&>);
static_assert(!AddsWord<std::string> && !AddsWord<std::string&&>);

using ParseResultFaultDeathTest = testing::Test;

// An argument is known by its place in the declarations: an equal copy of
// it is not one of them.
TEST_F(ParseResultFaultDeathTest, AnArgumentNotAmongTheDeclaredOrOfAnotherTypeStops) {
    const Command grammar = tool_grammar();
    const Command& put = subcommand(grammar, "put");
    ParseResult result(put.arguments());
    const Arg copy = put.arguments()[0];
    EXPECT_DEATH(result.add(copy, "x"), "argument 'key' is not declared by this command");
    EXPECT_DEATH(static_cast<void>(result.take_one<std::string>(copy)), "argument 'key' is not declared");
    EXPECT_DEATH(result.add(put.arguments()[2], "x"), "argument 'count' is given a word its type u64 refuses");
    EXPECT_DEATH(static_cast<void>(result.take_strings(put.arguments()[2])), "argument 'count' is declared as u64");
    ParseResult empty(std::span<const Arg>{});
    EXPECT_DEATH(empty.add(put.arguments()[0], "x"), "argument 'key' is not declared");
}

// The engine's help comes after the declared subcommands, at every level
// that has any, and nowhere else.
TEST(CommandList, TheBuiltInHelpComesLastWhereThereAreSubcommands) {
    const auto names = [](const Command& command) {
        std::vector<std::string_view> out;
        for (const Command& child : command.subcommands()) {
            out.push_back(child.name());
        }
        return out;
    };
    EXPECT_EQ(names(tool), (std::vector<std::string_view>{"put", "log", "group", "help"}));
    EXPECT_EQ(names(subcommand(tool, "group")), (std::vector<std::string_view>{"inner", "outer", "help"}));
    EXPECT_TRUE(names(subcommand(tool, "put")).empty());
    EXPECT_EQ(tool.find_subcommand("journal"), tool.find_subcommand("log"));
    EXPECT_EQ(subcommand(tool, "help").chosen_action(), Action::show_help);
    EXPECT_EQ(tool.find_subcommand("nope"), nullptr);
}

// An error holds what happened as data: the command and the arguments are
// the grammar's own, the suggestions say what sort of name they are, and the
// command an option belongs to is a path, never text to cut apart.
TEST(ErrorData, PointsIntoTheGrammarWithTypedSuggestions) {
    const Command& put = subcommand(tool, "put");
    const auto parse_line = [](const std::vector<std::string_view>& words) {
        auto outcome = parse(tool, words);
        if (outcome) {
            ADD_FAILURE() << "parsed: " << testing::PrintToString(words);
            return Error{};
        }
        return std::move(outcome).error();
    };
    using Kind = Suggestion::Kind;

    const Error typo = parse_line({"tool", "put", "k", "--forse"});
    EXPECT_EQ(typo.path, (std::vector<const Command*>{&tool, &put}));
    EXPECT_EQ(typo.suggestions, (std::vector<Suggestion>{{Kind::long_option, "force"}}));

    const Error sub = parse_line({"tool", "pot"});
    EXPECT_EQ(sub.path, std::vector<const Command*>{&tool});
    EXPECT_EQ(sub.suggestions, (std::vector<Suggestion>{{Kind::subcommand, "put"}}));

    const Error equals = parse_line({"tool", "put", "k", "--note", "-x"});
    EXPECT_EQ(equals.arguments, (std::vector<ArgumentRef>{{&put.arguments()[6]}}));
    EXPECT_EQ(equals.suggestions, (std::vector<Suggestion>{{Kind::long_option, "note"}}));

    const Error alias = parse_line({"tool", "put", "k", "--yes", "--yes"});
    EXPECT_EQ(alias.arguments, (std::vector<ArgumentRef>{{&put.arguments()[5], true}}));
    EXPECT_NE(render_error(alias, tool).find("'--yes'"), std::string::npos) << render_error(alias, tool);

    const Error owner = parse_line({"tool", "--count", "1", "put", "k"});
    EXPECT_EQ(owner.tip, Tip::option_of_subcommand);
    EXPECT_EQ(owner.owner, (std::vector<const Command*>{&tool, &put}));
    // Named on the line is a subcommand that does not take it: the one that does is named, not proposed.
    const Error elsewhere = parse_line({"tool", "--count", "1", "log"});
    EXPECT_EQ(elsewhere.tip, Tip::option_of_subcommands);
    EXPECT_EQ(elsewhere.suggestions, (std::vector<Suggestion>{{Kind::word, "tool put"}}));
    EXPECT_NE(render_error(elsewhere, tool).find("tip: '--count' is an option of 'tool put'\n"), std::string::npos)
        << render_error(elsewhere, tool);

    const Error number = parse_line({"tool", "put", "k", "--size", "4294967296"});
    EXPECT_EQ(number.refusal, Refusal::not_of_type);
    EXPECT_EQ(number.arguments, (std::vector<ArgumentRef>{{&put.arguments()[3]}}));
    EXPECT_NE(render_error(number, tool).find("from 0 to 4294967295"), std::string::npos);
}

// A conversion's failure is the program's, about the whole line: it is
// shown against the root, whichever command it came from.
TEST(RenderError, ShowsAConversionFailureAgainstTheRoot) {
    const Command grammar = tool_grammar();
    const std::array<const Command*, 2> path{&grammar, &subcommand(grammar, "group")};
    const std::string usage = "\n\nUsage: tool [COMMAND]\n\nFor more information, try 'tool --help'.\n";
    EXPECT_EQ(render_error(Error::missing_field(path, "key"), grammar),
              "error: the following required argument was not provided: key" + usage);
    EXPECT_EQ(render_error(Error::missing_subcommand_record(path), grammar),
              "error: a subcommand is required but one was not provided" + usage);
    EXPECT_EQ(render_error(Error::unknown_subcommand_record(path, "gone"), grammar),
              "error: the subcommand 'gone' wasn't recognized" + usage);
}

}  // namespace
}  // namespace yav::argparse
