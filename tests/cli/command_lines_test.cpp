// Whole command lines through parse_cli: each accepted line pinned by the
// record it parses into, each refused one by the kind of its error.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "grammar_paths.hpp"
#include "print_records.hpp"
#include "yav/argparse/help.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {
namespace {

// A line after "yav", and the record it parses into, or "error: <kind>" or
// "no command". A record names only what its line gives: a field a line
// leaves out holds what a record built blank holds.
struct Line {
    Line(std::vector<std::string_view> typed, Commands record) : words(std::move(typed)), parsed(std::move(record)) {}
    Line(std::vector<std::string_view> typed, std::string_view result) : words(std::move(typed)), outcome(result) {}

    std::vector<std::string_view> words;
    std::optional<Commands> parsed;
    std::string_view outcome;
};

// A failing case names its line.
void PrintTo(const Line& line, std::ostream* out) {
    *out << testing::PrintToString(line.words);
}

// Parses "yav" followed by `words`.
argparse::Result<Cli> parse_words(const std::vector<std::string_view>& words) {
    // parse_cli treats the first word as the program's name, so without "yav" the first of the
    // caller's words would be taken for it. The vector is gone once this returns; the result must
    // not refer to it, though the characters behind the views belong to the caller and live on.
    std::vector<std::string_view> args{"yav"};
    args.insert(args.end(), words.begin(), words.end());
    return parse_cli(args);
}

// Gives one of three forms: the rendering of the command, "error: " with the name of the kind, or
// "no command". Errors of one kind look alike here, so a row cannot tell which argument was
// refused; the tests that read error_text cover that.
std::string outcome_of(const std::vector<std::string_view>& words) {
    const auto outcome = parse_words(words);
    if (!outcome) {
        return "error: " + std::string(argparse::kind_name(outcome.error().kind));
    }
    const auto& command = outcome.value().command;
    // Success without a command is what a lone "--" gives at the root: it ends the options and no
    // subcommand follows. Dereferencing the optional without this check would be undefined for
    // that row. Under live the same word is a MissingSubcommand error instead.
    return command ? debug_string(*command) : "no command";
}

// An empty fixture that ties the four tables to one test body. GoogleTest names a case by table
// prefix and row index, as in Root/CommandLine.GivesItsOutcome/0, so inserting a row in the middle
// renumbers the ones after it.
class CommandLine : public testing::TestWithParam<Line> {};

TEST_P(CommandLine, GivesItsOutcome) {
    const Line& line = GetParam();
    if (!line.parsed) {
        EXPECT_EQ(outcome_of(line.words), line.outcome);
        return;
    }
    const auto outcome = parse_words(line.words);
    ASSERT_TRUE(outcome) << error_text(outcome.error());
    ASSERT_TRUE(outcome.value().command) << "no command";
    EXPECT_EQ(*outcome.value().command, *line.parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Root, CommandLine,
    testing::Values(Line{{}, "error: DisplayHelpOnEmpty"}, Line{{"--version"}, "error: DisplayVersion"},
                    Line{{"-V"}, "error: DisplayVersion"}, Line{{"--help"}, "error: DisplayHelp"},
                    Line{{"help"}, "error: DisplayHelp"}, Line{{"setup", "--version"}, "error: UnknownArgument"},
                    Line{{"ask", "t"}, Ring{.target = "t"}}, Line{{"deliver", "t"}, Send{.target = "t"}},
                    Line{{"hook-check"}, HookCheck{}}, Line{{"foobar"}, "error: InvalidSubcommand"},
                    Line{{"Setup", "x"}, "error: InvalidSubcommand"}, Line{{""}, "error: InvalidSubcommand"},
                    Line{{"--"}, "no command"}));

INSTANTIATE_TEST_SUITE_P(
    Messaging, CommandLine,
    testing::Values(
        Line{{"setup", "id"}, Setup{.id = "id"}}, Line{{"setup", "id", "wait"}, Setup{.id = "id", .mode = "wait"}},
        Line{{"setup"}, "error: MissingRequiredArgument"}, Line{{"poll", "myid"}, Poll{.id = "myid"}},
        Line{{"poll", "myid", "listen", "--setup", "--live", "--psyche"},
             Poll{.id = "myid", .setup = true, .live = true, .vevovi = true}},
        Line{{"poll", "myid", "--vevovi", "--once"}, Poll{.id = "myid", .vevovi = true, .once = true}},
        Line{{"poll", "myid", "--psyche", "--vevovi"}, "error: DuplicateArgument"},
        Line{{"poll", "myid", "--session-id", "abc-123-uuid"}, Poll{.id = "myid", .session_id = "abc-123-uuid"}},
        Line{{"poll", "myid", "--timeout", "0", "--pulse-interval=+9"},
             Poll{.id = "myid", .timeout = 0U, .pulse_interval = 9U}},
        Line{{"poll", "myid", "--timeout", "18446744073709551615"},
             Poll{.id = "myid", .timeout = 18446744073709551615ULL}},
        Line{{"poll", "myid", "--timeout", "+7"}, Poll{.id = "myid", .timeout = 7U}},
        Line{{"poll", "x", "--timeout=-1"}, "error: InvalidValue"},
        Line{{"poll", "x", "--timeout", "5s"}, "error: InvalidValue"},
        Line{{"poll", "x", "--pulse-interval", "18446744073709551616"}, "error: InvalidValue"},
        Line{{"poll", "x", "--timeout"}, "error: ValueRequired"},
        Line{{"new-alarm", "me", "5m", "--message-file=--help"},
             NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "--help"}},
        Line{{"send", "target"}, Send{.target = "target"}},
        Line{{"send", "target", "from", "--deferred"}, Send{.target = "target", .from = "from", .deferred = true}},
        Line{{"send", "target", "--reply-to", "myid"}, Send{.target = "target", .reply_to = "myid"}},
        Line{{"deliver", "target", "from"}, Send{.target = "target", .from = "from"}},
        Line{{"send", "t", "--deferred=yes"}, "error: UnexpectedValue"},
        Line{{"send", "t", "--deferred", "--deferred"}, "error: DuplicateArgument"},
        Line{{"send", "t", "--bogus"}, "error: UnknownArgument"}, Line{{"send", "t", "-x"}, "error: UnknownArgument"},
        Line{{"ring", "target"}, Ring{.target = "target"}},
        Line{{"ask", "target", "from"}, Ring{.target = "target", .from = "from"}},
        Line{{"ring", "a", "b", "c"}, "error: UnknownArgument"}, Line{{"list"}, List{}},
        Line{{"list", "--online"}, List{.online = true}}, Line{{"stop", "--all"}, Stop{.all = true}},
        Line{{"stop", "myid"}, Stop{.id = "myid"}}, Line{{"reboot"}, Reboot{}},
        Line{{"reboot", "r1"}, Reboot{.id = "r1"}}, Line{{"cleanup-session"}, CleanupSession{}},
        Line{{"cleanup-session", "s"}, CleanupSession{.session_id = "s"}}, Line{{"signoff", "a"}, Signoff{.id = "a"}},
        Line{{"stash", "myid", "has_vevovi"}, Stash{.id = "myid", .has_vevovi = "has_vevovi"}},
        Line{{"reply", "sender", "myid"}, Reply{.sender = "sender", .my_id = "myid"}}, Line{{"gsd-setup"}, GsdSetup{}},
        Line{{"session-resume"}, SessionResume{}}, Line{{"whoami"}, Whoami{}},
        Line{{"plugin-session-start"}, PluginSessionStart{}}, Line{{"whoami", "extra"}, "error: UnknownArgument"},
        Line{{"gsd-setup", "x"}, "error: UnknownArgument"}, Line{{"doctor"}, Doctor{}},
        Line{{"doctor", "--fix"}, Doctor{.fix = true}}, Line{{"list-working"}, ListWorking{}},
        Line{{"new-alarm", "me", "5m"}, NewAlarm{.self_id = "me", .time_spec = "5m"}},
        Line{{"new-alarm", "me", "5m", "hello", "world"},
             NewAlarm{.self_id = "me", .time_spec = "5m", .message = {"hello", "world"}}},
        Line{
            {"new-alarm", "me", "5m", "--message-file", "body.txt", "hello", "--urgent"},
            NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "body.txt", .message = {"hello", "--urgent"}}},
        Line{{"new-alarm", "me", "5m", "hi", "--message-file", "f"},
             NewAlarm{.self_id = "me", .time_spec = "5m", .message = {"hi", "--message-file", "f"}}},
        Line{{"new-alarm", "me", "5m", "--message-file="}, "error: InvalidValue"},
        Line{{"new-alarm", "me"}, "error: MissingRequiredArgument"}));

INSTANTIATE_TEST_SUITE_P(
    Hidden, CommandLine,
    testing::Values(
        Line{{"_vevovi-wrapper", "s1", "600", "3", "main"},
             VevoviWrapper{.self_id = "s1", .period = 600U, .gen = 3U, .session_name = "main"}},
        Line{{"_vevovi-wrapper", "s1", "600", "4294967295", "main"},
             VevoviWrapper{.self_id = "s1", .period = 600U, .gen = 4294967295U, .session_name = "main"}},
        Line{{"_vevovi-wrapper", "s1", "600", "4294967296", "main"}, "error: InvalidValue"},
        Line{{"_vevovi-wrapper", "s1", "6x", "3", "main"}, "error: InvalidValue"},
        Line{{"_vevovi-wrapper", "s1", "600", "3"}, "error: MissingRequiredArgument"},
        Line{{"_vevovi-wrapper", "s1", "600", "3", "main", "more"}, "error: UnknownArgument"},
        Line{{"_spine-wrapper", "a", "b"}, SpineWrapper{.spine_id = "a", .touch_id = "b"}},
        Line{{"_touch-wrapper", "a", "b"}, TouchWrapper{.spine_id = "a", .touch_id = "b"}},
        Line{{"_spine-wrapper", "-a", "b"}, "error: UnknownArgument"},
        Line{{"_echo-commune", "u", "s", "p"}, EchoCommune{.session_uuid = "u", .self_id = "s", .vevovi_id = "p"}},
        Line{
            {"_echo-commune", "--force", "u", "s", "p", "--forward-to-self"},
            EchoCommune{.force = true, .forward_to_self = true, .session_uuid = "u", .self_id = "s", .vevovi_id = "p"}},
        Line{{"_echo-commune", "--force", "--force", "u", "s", "p"}, "error: DuplicateArgument"},
        Line{{"_echo-commune", "--force=1", "u", "s", "p"}, "error: UnexpectedValue"},
        Line{{"hook-check", "extra"}, "error: UnknownArgument"}, Line{{"hook-subagent-start"}, HookSubagentStart{}},
        Line{{"hook-subagent-stop"}, HookSubagentStop{}}, Line{{"hook-idle"}, HookIdle{}},
        Line{{"hook-prompt"}, HookPrompt{}}, Line{{"hook-prompt", "--help"}, "error: DisplayHelp"}));

INSTANTIATE_TEST_SUITE_P(
    Live, CommandLine,
    testing::Values(
        Line{{"live"}, "error: DisplayHelpOnEmpty"}, Line{{"live", "--"}, "error: MissingSubcommand"},
        Line{{"live", "start", "a1"}, Live{live::Start{.id = "a1"}}},
        Line{{"live", "start", "--period", "600", "a1"}, Live{live::Start{.id = "a1", .period = 600U}}},
        Line{{"live", "start", "a1", "--period=600"}, Live{live::Start{.id = "a1", .period = 600U}}},
        Line{{"live", "stop"}, Live{live::Stop{}}}, Line{{"live", "stop", "--all"}, Live{live::Stop{.all = true}}},
        Line{{"live", "stop", "a1", "--all"}, Live{live::Stop{.id = "a1", .all = true}}},
        Line{{"live", "commune"}, Live{live::Commune{}}},
        Line{{"live", "psyche-download"}, Live{live::VevoviDownload{}}},
        Line{{"live", "vevovi-download", "s"}, Live{live::VevoviDownload{.self_id = "s"}}},
        Line{{"live", "clear-psyche"}, Live{live::ClearVevovi{}}},
        Line{{"live", "clear-vevovi", "s"}, Live{live::ClearVevovi{.self_id = "s"}}},
        Line{{"live", "pulse-wait", "120"}, Live{live::PulseWait{.seconds = 120U}}},
        Line{{"live", "pulse-wait", "0"}, Live{live::PulseWait{}}},
        Line{{"live", "pulse-wait", "+7"}, Live{live::PulseWait{.seconds = 7U}}},
        Line{{"live", "pulse-wait", "18446744073709551615"}, Live{live::PulseWait{.seconds = 18446744073709551615ULL}}},
        Line{{"live", "pulse-wait", "18446744073709551616"}, "error: InvalidValue"},
        Line{{"live", "pulse-wait", "12s"}, "error: InvalidValue"},
        Line{{"live", "pulse-wait", ""}, "error: InvalidValue"},
        Line{{"live", "pulse-wait", "-1"}, "error: UnknownArgument"},
        Line{{"live", "pulse-wait", "--", "-1"}, "error: InvalidValue"},
        Line{{"live", "pulse-wait"}, "error: MissingRequiredArgument"},
        Line{{"live", "pulse-wait", "abc", "--help"}, "error: DisplayHelp"},
        Line{{"live", "context-save", "s1"}, Live{live::ContextSave{.self_id = "s1"}}},
        Line{{"live", "context-save", "s1", "did", "the", "thing"},
             Live{live::ContextSave{.self_id = "s1", .summary = {"did", "the", "thing"}}}},
        Line{{"live", "context-save", "s1", "note", "--all", "-m", "x"},
             Live{live::ContextSave{.self_id = "s1", .summary = {"note", "--all", "-m", "x"}}}},
        Line{{"live", "context-save", "s1", "note", "--help"},
             Live{live::ContextSave{.self_id = "s1", .summary = {"note", "--help"}}}},
        Line{{"live", "context-save", "s1", "--", "-x", "y"},
             Live{live::ContextSave{.self_id = "s1", .summary = {"-x", "y"}}}},
        Line{{"live", "context-save", "s1", "-x"}, "error: UnknownArgument"},
        Line{{"live", "amend-signoff", "s1", "extra", "work", "done"},
             Live{live::AmendSignoff{.self_id = "s1", .message = {"extra", "work", "done"}}}},
        Line{{"live", "amend-signoff", "s1"}, Live{live::AmendSignoff{.self_id = "s1"}}},
        Line{{"live", "amend-signoff"}, "error: MissingRequiredArgument"},
        Line{{"live", "signoff", "a1", "yes", "-m", "bye"},
             Live{live::Signoff{.id = "a1", .has_vevovi = "yes", .message = "bye"}}},
        Line{{"live", "signoff", "a1", "-mbye"}, Live{live::Signoff{.id = "a1", .message = "bye"}}},
        Line{{"live", "signoff", "a1", "-m=bye"}, Live{live::Signoff{.id = "a1", .message = "bye"}}},
        Line{{"live", "signoff", "a1", "--message", "bye"}, Live{live::Signoff{.id = "a1", .message = "bye"}}},
        Line{{"live", "signoff", "a1", "--message=bye"}, Live{live::Signoff{.id = "a1", .message = "bye"}}},
        Line{{"live", "signoff", "a1"}, Live{live::Signoff{.id = "a1"}}},
        Line{{"live", "signoff", "a1", "--message=-x"}, Live{live::Signoff{.id = "a1", .message = "-x"}}},
        Line{{"live", "signoff", "a1", "--message", "-x"}, "error: ValueRequired"},
        Line{{"live", "signoff", "a1", "--message=--help"}, Live{live::Signoff{.id = "a1", .message = "--help"}}},
        Line{{"live", "signoff", "a1", "-m=-h"}, Live{live::Signoff{.id = "a1", .message = "-h"}}},
        Line{{"live", "start", "a1", "--period=--help"}, "error: InvalidValue"},
        Line{{"live", "signoff", "a1", "-m"}, "error: ValueRequired"},
        Line{{"live", "signoff", "a1", "-m", "a", "--message", "b"}, "error: DuplicateArgument"},
        Line{{"live", "fork", "a1"}, "error: MissingRequiredArgument"},
        Line{{"live", "fork", "a1", "b2", "--period", "30"},
             Live{live::Fork{.src = "a1", .new_id = "b2", .period = 30U}}},
        Line{{"live", "pick-spec"}, Live{live::PickSpec{}}},
        Line{{"live", "pick-spec", "--resolve", "name"}, Live{live::PickSpec{.resolve = "name"}}},
        Line{{"live", "list"}, Live{live::List{}}}, Line{{"live", "list", "x"}, "error: UnknownArgument"},
        Line{{"live", "list-psyches"}, Live{live::ListVevovis{}}},
        Line{{"live", "list-psyches", "x"}, "error: UnknownArgument"},
        Line{{"live", "revive", "r", "--period", "300"}, Live{live::Revive{.id = "r", .period = 300U}}},
        Line{{"live", "boot-spine", "b"}, Live{live::BootSpine{.id = "b"}}},
        Line{{"live", "boot-spine", "b", "--period", "1"}, "error: UnknownArgument"},
        Line{{"live", "start", "--help"}, "error: DisplayHelp"}, Line{{"live", "help", "start"}, "error: DisplayHelp"},
        Line{{"help", "live", "start"}, "error: DisplayHelp"}, Line{{"live", "--version"}, "error: UnknownArgument"},
        Line{{"live", "Start"}, "error: InvalidSubcommand"}, Line{{"live", "setup"}, "error: InvalidSubcommand"},
        Line{{"live", "-x"}, "error: UnknownArgument"},
        Line{{"live", "start", "a", "--period", "1", "--period", "2"}, "error: DuplicateArgument"},
        Line{{"live", "stop", "--all", "--all"}, "error: DuplicateArgument"},
        Line{{"live", "stop", "--all=yes"}, "error: UnexpectedValue"},
        Line{{"live", "start", "a\xff"}, "error: InvalidUtf8"}, Line{{"live", "st\xff"}, "error: InvalidSubcommand"}));

TEST(ParseCli, VersionAndHelpCarryTheirTexts) {
    const auto version = parse_cli({"yav", "--version"});
    ASSERT_FALSE(version);
    EXPECT_EQ(error_text(version.error()), "yav " YAV_VERSION "\n");
    EXPECT_EQ(version.error().exit_code(), 0);

    const auto empty = parse_cli({"yav"});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().exit_code(), 2);
    const std::vector<const argparse::Command*> root = fixture::command_path("yav");
    ASSERT_EQ(root.size(), 1U);
    EXPECT_EQ(error_text(empty.error()), argparse::render_help(root));
}

// The built-ins are ordinary arguments and commands: each line gives the
// outcome's kind, the command it concerns, and what is shown: the first line
// of an error, or, where the help is asked for, that command's whole help.
TEST(ParseCli, BuiltInsFollowTheRulesOfEveryArgument) {
    struct BuiltIn {
        std::vector<std::string_view> words;  // after "yav"
        argparse::ErrorKind kind;
        std::string_view command;
        std::optional<std::string_view> first_line;  // its_help: the help of `command`
    };
    constexpr std::nullopt_t its_help = std::nullopt;
    using enum argparse::ErrorKind;
    const BuiltIn lines[] = {
        {{"--help=x"},
         unexpected_value,
         "yav",
         "error: unexpected value 'x' for '--help' found; no more were expected"},
        {{"--version=1"},
         unexpected_value,
         "yav",
         "error: unexpected value '1' for '--version' found; no more were expected"},
        {{"list", "--online=yes"},
         unexpected_value,
         "yav list",
         "error: unexpected value 'yes' for '--online' found; no more were expected"},
        {{"-h=x"}, unexpected_value, "yav", "error: unexpected value 'x' for '--help' found; no more were expected"},
        {{"-hV"}, display_help, "yav", its_help},
        {{"-Vh"}, display_version, "yav", "yav " YAV_VERSION},
        {{"-help"}, display_help, "yav", its_help},
        {{"doctor", "-hV"}, display_help, "yav doctor", its_help},
        {{"live", "start", "-hV", "quill"}, display_help, "yav live start", its_help},
        {{"live", "signoff", "a", "-hm", "x"}, display_help, "yav live signoff", its_help},
        {{"live", "signoff", "a", "-xh"},
         unknown_argument,
         "yav live signoff",
         "error: unexpected argument '-x' found"},
        {{"doctor", "-Vh"}, unknown_argument, "yav doctor", "error: unexpected argument '-V' found"},
        {{"setup", "--version"}, unknown_argument, "yav setup", "error: unexpected argument '--version' found"},
        {{"poll", "x", "--timeout", "5s", "-h"}, display_help, "yav poll", its_help},
        // where an option's value should be, a help flag is read as the help flag
        {{"live", "start", "a1", "--period", "--help"}, display_help, "yav live start", its_help},
        {{"live", "start", "--period", "-h"}, display_help, "yav live start", its_help},
        {{"live", "signoff", "a1", "-m", "--help"}, display_help, "yav live signoff", its_help},
        {{"live", "signoff", "a1", "--message", "-hV"}, display_help, "yav live signoff", its_help},
        {{"poll", "x", "--timeout", "--help"}, display_help, "yav poll", its_help},
        {{"new-alarm", "me", "5m", "--message-file", "--help"}, display_help, "yav new-alarm", its_help},
        {{"live", "start", "a1", "--period", "-V"},
         value_required,
         "yav live start",
         "error: a value is required for '--period <PERIOD>' but none was supplied"},
        {{"live", "start", "a1", "--period", "-x", "--help"},
         value_required,
         "yav live start",
         "error: a value is required for '--period <PERIOD>' but none was supplied"},
        {{"help", "help"}, display_help, "yav help", its_help},
        {{"help", "live", "help"}, display_help, "yav live help", its_help},
        {{"help"}, display_help, "yav", its_help},
        {{"help", "hook-check"}, display_help, "yav hook-check", its_help},
        {{"help", "setup", "extra"},
         invalid_subcommand,
         "yav setup",
         "error: unrecognized subcommand 'extra': 'yav setup' has no subcommands"},
        {{"help", "live", "strat"}, invalid_subcommand, "yav live", "error: unrecognized subcommand 'strat'"},
        {{"help", "--help"}, display_help, "yav help", its_help},
        {{"live", "help", "--version"},
         unknown_argument,
         "yav live help",
         "error: unexpected argument '--version' found"},
    };
    for (const BuiltIn& line : lines) {
        const auto outcome = parse_words(line.words);
        const std::string context = testing::PrintToString(line.words);
        ASSERT_FALSE(outcome) << context;
        EXPECT_EQ(outcome.error().kind, line.kind) << context;
        EXPECT_EQ(outcome.error().command_name(), line.command) << context;
        const std::string text = error_text(outcome.error());
        if (line.first_line) {
            EXPECT_EQ(text.substr(0, text.find('\n')), *line.first_line) << context;
        } else {
            const std::vector<const argparse::Command*> path = fixture::command_path(line.command);
            ASSERT_FALSE(path.empty()) << context;
            EXPECT_EQ(text, argparse::render_help(path)) << context;
        }
    }
}

// Trailing words take what would otherwise be built-ins as words.
TEST(ParseCli, TrailingWordsTakeHelpAsAWord) {
    const auto outcome = parse_cli({"yav", "live", "amend-signoff", "q", "a", "-h", "--help", "-hV", "help"});
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome.value().command);
    const Commands expected = Live{live::AmendSignoff{.self_id = "q", .message = {"a", "-h", "--help", "-hV", "help"}}};
    EXPECT_EQ(*outcome.value().command, expected);
}

// No message ever calls a flag the command declares "unexpected".
TEST(ParseCli, NoDeclaredFlagIsCalledUnexpected) {
    // These lines mix the built-in flags with known letters in several orders. The last one is the
    // odd one out: in "-mh" the 'm' takes the rest of the word as its value, so the line parses to
    // a signoff whose message is "h" and no help is shown.
    const std::vector<std::vector<std::string_view>> lines{{"yav", "-hV"},
                                                           {"yav", "-Vh"},
                                                           {"yav", "doctor", "-hV"},
                                                           {"yav", "-help"},
                                                           {"yav", "help", "help"},
                                                           {"yav", "live", "signoff", "a", "-hm", "x"},
                                                           {"yav", "live", "signoff", "a", "-mh"}};
    for (const auto& words : lines) {
        const auto outcome = parse_cli(words);
        // Both outcomes are turned into text because the lines do not all fail: "-mh" gives a
        // record and the others give help or version. The conditional also keeps error() from
        // being called on a success.
        const std::string text = outcome ? debug_string(*outcome.value().command) : error_text(outcome.error());
        // The closing quote belongs to the search, so it matches a complaint about "-h" itself and
        // not one about a longer argument that begins with it.
        EXPECT_EQ(text.find("unexpected argument '-h'"), std::string::npos) << text;
        EXPECT_EQ(text.find("unexpected argument '-V'"), std::string::npos) << text;
    }
}

// Tips point to what would have worked, never back to what was typed, and
// errors speak of the words the user wrote and of the command concerned.
TEST(ParseCli, TipsAndFraming) {
    // Splits a message into the part before the usage and the closing hint, so a row need not
    // repeat the usage of its command.
    struct Framed {
        std::vector<std::string_view> words;  // after "yav"
        std::string_view detail;              // the error's lines before the usage
        std::string_view more;                // the closing hint
    };
    // After "--" a word is no longer looked up as a subcommand, so "setup" fails there although it
    // exists, and the tip says to move it. "li" is close to two names and both are listed; "-" is
    // close to none and gets no tip. The repeated flag is quoted as --vevovi, the spelling typed,
    // though command_line writes the same flag as --psyche. The hint follows the command that was
    // reached: "live start" is sent to 'yav live start --help', while an error at the root points
    // to 'yav --help'.
    const Framed lines[] = {
        {{"--", "setup", "a"},
         "error: unrecognized subcommand 'setup'\n\n  tip: subcommands come before '--': use 'yav setup'",
         "For more information, try 'yav --help'."},
        {{"li"},
         "error: unrecognized subcommand 'li'\n\n  tip: similar subcommands exist: 'list', 'live'",
         "For more information, try 'yav --help'."},
        {{"-"}, "error: unrecognized subcommand '-'", "For more information, try 'yav --help'."},
        {{"--hlep"},
         "error: unexpected argument '--hlep' found\n\n  tip: a similar argument exists: '--help'",
         "For more information, try 'yav --help'."},
        {{"--verison"},
         "error: unexpected argument '--verison' found\n\n  tip: a similar argument exists: '--version'",
         "For more information, try 'yav --help'."},
        {{"poll", "x", "--vevovi", "--vevovi"},
         "error: the argument '--vevovi' cannot be used multiple times",
         "For more information, try 'yav poll --help'."},
        {{"poll", "x", "--vevovi=1"},
         "error: unexpected value '1' for '--vevovi' found; no more were expected",
         "For more information, try 'yav poll --help'."},
        {{"live", "start", "a", "--perod", "3"},
         "error: unexpected argument '--perod' found\n\n  tip: a similar argument exists: '--period'",
         "For more information, try 'yav live start --help'."},
        {{"setup", "\xffx"},
         "error: invalid UTF-8 was detected in the value '\\xffx' of '<ID>'",
         "For more information, try 'yav setup --help'."},
    };
    for (const Framed& line : lines) {
        const auto outcome = parse_words(line.words);
        ASSERT_FALSE(outcome) << testing::PrintToString(line.words);
        const std::string text = error_text(outcome.error());
        // If a message had no usage, find would give npos and the whole text, hint included, would
        // be compared with the detail and fail. So this also checks that a usage part is present.
        EXPECT_EQ(text.substr(0, text.find("\n\nUsage: ")), line.detail);
        // Together with the comparison above, this leaves just the usage lines unchecked; the
        // blank line before the hint and the final newline are pinned.
        EXPECT_TRUE(text.ends_with(std::string("\n\n") + std::string(line.more) + "\n")) << text;
    }
}

TEST(ParseCli, TwoCallsWithTheSameWordsGiveEqualRecords) {
    const auto first = parse_cli({"yav", "live", "amend-signoff", "q", "a", "b"});
    const auto second = parse_cli({"yav", "live", "amend-signoff", "q", "a", "b"});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
}

// "a1" fills <SRC>, the first positional, so <NEW_ID> is the one reported missing.
TEST(ParseCli, AMissingArgumentNamesIt) {
    const auto outcome = parse_cli({"yav", "live", "fork", "a1"});
    ASSERT_FALSE(outcome);
    // Compares the complete message, so its layout is pinned here: the missing names indented on
    // their own lines, a blank line, the usage, another blank line, the hint and a final newline.
    // The usage still shows <SRC>, which was given, because it describes the command and not what
    // is left to type.
    EXPECT_EQ(error_text(outcome.error()),
              "error: the following required arguments were not provided:\n  <NEW_ID>\n\n"
              "Usage: yav live fork [OPTIONS] <SRC> <NEW_ID>\n\nFor more information, try 'yav live fork --help'.\n");
}

}  // namespace
}  // namespace yav::cli
