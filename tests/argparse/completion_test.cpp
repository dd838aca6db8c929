// Completion against a small grammar of its own: what is offered for each
// line, and the two properties (sound, complete) over every prefix of a
// table of lines and of generated ones.
#include "yav/argparse/completion.hpp"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "completion_properties.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

constexpr std::array copy_args{
    Arg::positional("source").with_value_name("SOURCE").with_value_hint("item").as_required(),
    Arg::option("to", "to").with_value_name("TO").with_type<Path>().with_short('t').with_help("Where"),
    Arg::option("count", "count").with_value_name("COUNT").with_type<std::uint64_t>(),
    Arg::flag("force", "force").with_short('f').with_hidden_alias("yes").with_help("Overwrite"),
};
constexpr std::array note_args{
    Arg::positional("who").with_value_name("WHO").as_required(),
    Arg::positional("words").with_value_name("WORDS").as_trailing_list(),
    Arg::option("file", "file").with_value_name("FILE").with_type<Path>(),
};
constexpr std::array inner_commands{
    Command("show").about("Show it"),
    Command("secret").about("Hidden: machines only").hidden(),
};
constexpr std::array kit_commands{
    Command("copy").about("Copy an item").args(copy_args),
    Command("note").about("Write a note").hidden_alias("memo").args(note_args),
    Command("group").about("A group").subcommand_required().help_when_empty().subcommands(inner_commands),
    Command("_internal").about("Hidden: for the program itself").hidden(),
};
// kit copy SOURCE [-t TO] [--count N] [-f] | kit note WHO [WORDS]... [--file F] | kit group (show | secret)
constexpr Command kit = Command("kit").about("A kit").version("1.0").subcommands(kit_commands);

std::vector<std::string_view> words_of(std::initializer_list<std::string_view> line) {
    return {line};
}

std::vector<ValueCandidate> items(std::string_view hint) {
    if (hint != "item") {
        return {};
    }
    // "-x" no parse takes as a word of its own: never offered alone.
    return {{"apple", "A fruit"}, {"apricot", ""}, {"bread", "Baked"}, {"-x", ""}};
}

std::string offered(const std::vector<std::string_view>& line, const ValueSource& values = items) {
    std::string out;
    for (const Candidate& candidate : complete(kit, line, values)) {
        out.append(out.empty() ? "" : " ").append(kind_word(candidate.kind)).append(":").append(candidate.text);
    }
    return out;
}

struct OfferCase {
    std::vector<std::string_view> line;  // program name first, the cursor word last
    std::string_view want;
};

// A failing case names its line.
void PrintTo(const OfferCase& row, std::ostream* out) {
    *out << testing::PrintToString(row.line);
}

class Offers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offers, WhatTheParserWouldAccept) {
    EXPECT_EQ(offered(GetParam().line), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Completion, Offers,
    ::testing::Values(
        // Subcommands: visible ones, `help` last; hidden ones and aliases never.
        OfferCase{{"kit", ""}, "subcommand:copy subcommand:note subcommand:group subcommand:help"},
        OfferCase{{"kit", "co"}, "subcommand:copy"}, OfferCase{{"kit", "me"}, ""}, OfferCase{{"kit", "_"}, ""},
        OfferCase{{"kit", "group", ""}, "subcommand:show subcommand:help"},
        // Options: short then long, by declaration, built-ins last.
        OfferCase{{"kit", "-"}, "option:-h option:--help option:-V option:--version"},
        OfferCase{{"kit", "copy", "a", "-"},
                  "option:-t option:--to option:--count option:-f option:--force option:-h option:--help"},
        OfferCase{{"kit", "copy", "a", "--f"}, "option:--force"},
        // Given already, by any of its names, an argument is not offered again.
        OfferCase{{"kit", "copy", "a", "--yes", "--f"}, ""},
        OfferCase{{"kit", "copy", "a", "-f", "--count", "2", "-"}, "option:-t option:--to option:-h option:--help"},
        OfferCase{{"kit", "copy", "a", "-tx", "--t"}, ""},
        OfferCase{{"kit", "copy", "a", "--to=x", "-"},
                  "option:--count option:-f option:--force option:-h option:--help"},
        // Values: paths are the shell's, in every form; hinted values come from the program.
        OfferCase{{"kit", "copy", ""}, "value:apple value:apricot value:bread"},
        OfferCase{{"kit", "copy", "ap"}, "value:apple value:apricot"},
        OfferCase{{"kit", "copy", "a", "--to", ""}, "path:"}, OfferCase{{"kit", "copy", "a", "--to", "dir/x"}, "path:"},
        OfferCase{{"kit", "copy", "a", "--to="}, "path:--to="},
        OfferCase{{"kit", "copy", "a", "--to=dir/x"}, "path:--to="}, OfferCase{{"kit", "copy", "a", "-t"}, "option:-t"},
        OfferCase{{"kit", "copy", "a", "-tdir"}, "path:-t"}, OfferCase{{"kit", "copy", "a", "-ft=dir"}, "path:-ft="},
        OfferCase{{"kit", "copy", "a", "--count", ""}, ""}, OfferCase{{"kit", "copy", "a", "--count="}, ""},
        OfferCase{{"kit", "copy", "a", "--force="}, ""},
        // The cursor word would fill the option's value: a dash word cannot.
        OfferCase{{"kit", "copy", "a", "--count", "-"}, ""},
        // Trailing words: once they begin, every word is text.
        OfferCase{{"kit", "note", "me", "-"}, "option:--file option:-h option:--help"},
        OfferCase{{"kit", "note", "me", "hello", "-"}, ""}, OfferCase{{"kit", "memo", "me", "hello", "--"}, ""},
        OfferCase{{"kit", "note", "me", "--file", ""}, "path:"},
        // After "--", no options and no subcommands; a dash word is a value.
        OfferCase{{"kit", "copy", "--", "-"}, "value:-x"}, OfferCase{{"kit", "--", ""}, ""},
        // Help targets follow the commands' own subcommands.
        OfferCase{{"kit", "help", ""}, "subcommand:copy subcommand:note subcommand:group subcommand:help"},
        OfferCase{{"kit", "help", "group", ""}, "subcommand:show subcommand:help"},
        OfferCase{{"kit", "help", "memo", ""}, ""}, OfferCase{{"kit", "help", "help", ""}, ""},
        OfferCase{{"kit", "help", "group", "help", ""}, ""}, OfferCase{{"kit", "group", "help", "help", ""}, ""},
        OfferCase{{"kit", "help", "nothing", ""}, ""},
        // A line already ended or refused offers nothing but what still ends well.
        OfferCase{{"kit", "-h", ""}, ""}, OfferCase{{"kit", "--bogus", ""}, ""},
        OfferCase{{"kit", "copy", "a", "--count", "x", "-"}, "option:-h option:--help"},
        OfferCase{{"kit", "copy", "a", "--count", "x", ""}, ""},
        OfferCase{{"kit", "copy", "a", "--count", "x", "--to", ""}, ""}));

// A program whose root is itself a help command, as a grammar may make it:
// the help targets are looked for below the root, never above it.
TEST(Completion, ARootThatShowsHelpOffersItsOwnSubcommands) {
    static constexpr std::array topics{Command("topic").about("A topic")};
    static constexpr Command guide = Command("guide").about("A guide").action(Action::show_help).subcommands(topics);
    std::string out;
    for (const Candidate& candidate : complete(guide, words_of({"guide", ""}), {})) {
        out.append(out.empty() ? "" : " ").append(candidate.text);
    }
    EXPECT_EQ(out, "topic help");
}

TEST(Completion, WithoutAValueSourceHintedValuesGetNothing) {
    EXPECT_EQ(offered({"kit", "copy", ""}, {}), "");
}

TEST(Completion, HintedValuesAfterAnAttachedName) {
    constexpr std::array args{Arg::option("pick", "pick").with_value_name("PICK").with_value_hint("item")};
    const Command tool = Command("t").args(args);
    const auto candidates = complete(tool, words_of({"t", "--pick=a"}), items);
    ASSERT_EQ(candidates.size(), 2U);
    EXPECT_EQ(candidates[0], (Candidate{"--pick=apple", "A fruit", CandidateKind::value}));
    EXPECT_EQ(candidates[1], (Candidate{"--pick=apricot", "", CandidateKind::value}));
}

TEST(Completion, DescriptionsAreTheHelpTexts) {
    const auto candidates = complete(kit, words_of({"kit", "copy", "x", "--t"}));
    ASSERT_EQ(candidates.size(), 1U);
    EXPECT_EQ(candidates[0], (Candidate{"--to", "Where", CandidateKind::option}));
    const auto commands = complete(kit, words_of({"kit", "n"}));
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0], (Candidate{"note", "Write a note", CandidateKind::subcommand}));
}

// The program the scripts run may sit under any path: each shell gets it in
// its own single quotes, quotes and backslashes escaped its own way.
TEST(ShellGlue, EachShellQuotesTheProgramItsOwnWay) {
    const CompletionGlue glue{.command = "kit", .program = R"(/opt/it's\kit)", .variable = "KIT_COMPLETE"};
    const struct {
        std::string_view shell;
        std::string_view call;
    } rows[] = {
        {"bash", R"x(KIT_COMPLETE=bash '/opt/it'\''s\kit' - )x"},
        {"zsh", R"x(KIT_COMPLETE=zsh '/opt/it'\''s\kit' -- )x"},
        {"fish", R"x(KIT_COMPLETE=fish '/opt/it\'s\\kit' - )x"},
        {"elvish", R"x((external '/opt/it''s\kit') -- )x"},
        {"nushell", R"x(^"/opt/it's\\kit" -- )x"},
    };
    for (const auto& row : rows) {
        const ShellModule* const shell = shell_named(row.shell);
        ASSERT_NE(shell, nullptr) << row.shell;
        const std::string script = registration_script(*shell, glue);
        EXPECT_NE(script.find(row.call), std::string::npos) << row.shell << ":\n" << script;
        for (const std::string_view placeholder : {"@COMMAND@", "@FUNCTION@", "@PROGRAM@", "@VARIABLE@"}) {
            EXPECT_EQ(script.find(placeholder), std::string::npos) << row.shell << ": " << placeholder;
        }
    }
}

// A path holding what a terminal would not show as itself (a control, a
// byte that is not UTF-8) is escaped the shell's own way, so the printed
// script shows nothing raw; nushell, whose strings are UTF-8, finds the
// command on PATH instead.
TEST(ShellGlue, AProgramPathIsNeverWrittenRaw) {
    // An é between them, which a terminal shows as itself, stays as it is.
    const CompletionGlue glue{
        .command = "kit", .program = "/opt/\xc3\xa9\x1b[2Jv\xff/it's", .variable = "KIT_COMPLETE"};
    const struct {
        std::string_view shell;
        std::string_view call;
    } rows[] = {
        {"bash", "KIT_COMPLETE=bash $'/opt/\xc3\xa9\\x1b[2Jv\\xff/it\\'s' - "},
        {"zsh", "KIT_COMPLETE=zsh $'/opt/\xc3\xa9\\x1b[2Jv\\xff/it\\'s' -- "},
        {"fish", "KIT_COMPLETE=fish '/opt/\xc3\xa9'\\X1b'[2Jv'\\Xff'/it\\'s' - "},
        {"elvish", "(external \"/opt/\xc3\xa9\\x1b[2Jv\\xff/it's\") -- "},
        {"nushell", R"x(^kit -- )x"},
    };
    for (const auto& row : rows) {
        const ShellModule* const shell = shell_named(row.shell);
        ASSERT_NE(shell, nullptr) << row.shell;
        const std::string script = registration_script(*shell, glue);
        EXPECT_NE(script.find(row.call), std::string::npos) << row.shell << ":\n" << script;
        EXPECT_TRUE(utf8::is_valid(script)) << row.shell;
        for (const char c : script) {
            EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) << row.shell;
        }
    }
}

TEST(Completion, NoWordUnderTheCursorOffersNothing) {
    EXPECT_TRUE(complete(kit, words_of({"kit"})).empty());
    EXPECT_TRUE(complete(kit, words_of({})).empty());
}

// Both properties at every prefix of lines that reach every part of the grammar.
TEST(CompletionProperties, HoldOnEveryPrefixOfTableLines) {
    const auto universe = properties::universe_of(kit);
    const std::vector<std::vector<std::string_view>> lines{
        {"kit", "copy", "apple", "-f", "--to", "x", "--count", "3"},
        {"kit", "copy", "--yes", "-tdir", "apple"},
        {"kit", "note", "me", "hello", "--file", "-h"},
        {"kit", "memo", "me", "--file=x", "hello"},
        {"kit", "group", "show", "--help"},
        {"kit", "group", "secret"},
        {"kit", "help", "group", "show"},
        {"kit", "group", "help", "show"},
        {"kit", "copy", "a", "--count", "x", "-h"},
        {"kit", "copy", "--", "-f"},
        {"kit", "_internal", "-V"},
        {"kit", "--bogus", "copy"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(properties::check_every_prefix(kit, universe, line), "") << properties::joined(line);
    }
}

// Lines built by taking one offered word after another reach states no
// table lists; now and then a value a number refuses, or "--".
TEST(CompletionProperties, HoldOnGeneratedLines) {
    constexpr std::array<std::string_view, 4> plain_words{"1", "1", "v", "--"};
    EXPECT_EQ(properties::check_generated_lines(kit, items, 20261216, 200, plain_words), "");
}

// Values a program lists are offered only where the parser reads them as
// the value: not a word that would read as an option, nor one that names a
// subcommand where one may come.
TEST(Completion, ListedValuesTheParserWouldReadOtherwiseAreLeftOut) {
    constexpr std::array args{Arg::positional("item").with_value_name("ITEM").with_value_hint("item")};
    constexpr std::array children{Command("apple").about("A command")};
    const Command tool = Command("t").args(args).subcommands(children);
    const ValueSource listed = [](std::string_view) {
        return std::vector<ValueCandidate>{{"apple", ""}, {"bread", ""}, {"-x", ""}, {"-", ""}};
    };
    std::string out;
    for (const Candidate& candidate : complete(tool, words_of({"t", ""}), listed)) {
        out.append(kind_word(candidate.kind)).append(":").append(candidate.text).append(" ");
    }
    EXPECT_EQ(out, "subcommand:apple subcommand:help value:bread value:- ");
    EXPECT_EQ(complete(tool, words_of({"t", "--", ""}), listed).size(), 4U) << "after --, every word is a value";
}

}  // namespace
}  // namespace yav::argparse
