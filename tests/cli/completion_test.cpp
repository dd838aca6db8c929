// Completion of yav command lines: the cases a person meets at the keyboard,
// the values the rest of yav supplies, and the two properties (sound,
// complete) over every prefix of the suite's lines and of generated ones.
#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "argument_vectors.hpp"
#include "completion_properties.hpp"
#include "grammar_paths.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"

namespace yav::cli {
namespace {

using argparse::Candidate;
using argparse::CandidateKind;

std::vector<argparse::ValueCandidate> known_ids(std::string_view hint) {
    if (hint == hint::perch) {
        return {{"alpha", "online"}, {"beta", ""}, {"live", "a perch named like a subcommand"}};
    }
    if (hint == hint::live_agent) {
        return {{"waffle", "running"}};
    }
    return {};
}

std::string offered(const std::vector<std::string_view>& line, const argparse::ValueSource& values = {}) {
    std::string out;
    for (const Candidate& candidate : complete_cli(line, values)) {
        // A path is the shell's to complete: shown by its kind.
        out.append(out.empty() ? "" : " ").append(candidate.kind == CandidateKind::path ? "<path>" : "");
        out.append(candidate.text);
    }
    return out;
}

struct Case {
    std::vector<std::string_view> line;  // "yav" first, the cursor word last
    std::string_view want;
};

// A failing case names its line.
void PrintTo(const Case& row, std::ostream* out) {
    *out << testing::PrintToString(row.line);
}

class YavOffers : public testing::TestWithParam<Case> {};

TEST_P(YavOffers, OnlyWhatCanStillParse) {
    EXPECT_EQ(offered(GetParam().line), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Completion, YavOffers,
    testing::Values(Case{{"yav", "li"}, "list live list-working"},
                    // Trailing words have begun: an option would become message text.
                    Case{{"yav", "live", "amend-signoff", "s1", "extra", "-"}, ""},
                    Case{{"yav", "new-alarm", "me", "5m", "hello", "-"}, ""},
                    Case{{"yav", "new-alarm", "me", "5m", "-"}, "--message-file -h --help"},
                    // Two names of one argument are one argument.
                    Case{{"yav", "live", "signoff", "a1", "-mbye", "-"}, "-h --help"},
                    Case{{"yav", "live", "signoff", "a1", "--message=x", "-"}, "-h --help"},
                    Case{{"yav", "live", "signoff", "a1", "-"}, "-m --message -h --help"},
                    Case{{"yav", "poll", "myid", "--vevovi", "--"},
                         "--setup --live --timeout --session-id --pulse-interval --once --help"},
                    // Help targets, aliases of them included; `help` is one.
                    Case{{"yav", "help", "deliver", ""}, ""}, Case{{"yav", "help", "help", ""}, ""},
                    Case{{"yav", "help", "live", "help", ""}, ""}, Case{{"yav", "live", "help", "help", ""}, ""},
                    Case{{"yav", "help", "li"}, "list live list-working"}, Case{{"yav", "help", "h"}, "help"},
                    Case{{"yav", "help", "_"}, ""}, Case{{"yav", "help", "live", "st"}, "start stop"},
                    // Help asked with a flag ends the line, at the top as below it.
                    Case{{"yav", "--help", ""}, ""}, Case{{"yav", "-h", ""}, ""},
                    Case{{"yav", "live", "--help", ""}, ""},
                    // Files in both forms; nothing for values the front end cannot know.
                    Case{{"yav", "new-alarm", "me", "5m", "--message-file", ""}, "<path>"},
                    Case{{"yav", "new-alarm", "me", "5m", "--message-file=no"}, "<path>--message-file="},
                    Case{{"yav", "live", "start", "waffle", "--period", ""}, ""},
                    Case{{"yav", "send", "t", "--", ""}, ""}, Case{{"yav", "send", "t", "--", "-"}, ""}));

TEST(YavCompletion, PathsAreOfferedAsPaths) {
    for (const auto& line : {std::vector<std::string_view>{"yav", "new-alarm", "me", "5m", "--message-file", ""},
                             std::vector<std::string_view>{"yav", "new-alarm", "me", "5m", "--message-file=x"}}) {
        const auto candidates = complete_cli(line);
        ASSERT_EQ(candidates.size(), 1U) << argparse::properties::joined(line);
        EXPECT_EQ(candidates[0].kind, CandidateKind::path);
    }
}

// The rest of yav knows which perches and live agents exist; the front end
// only says where such an id fits.
TEST(YavCompletion, IdsComeFromTheValueSource) {
    EXPECT_EQ(offered({"yav", "send", ""}, known_ids), "alpha beta live");
    EXPECT_EQ(offered({"yav", "ring", "a"}, known_ids), "alpha");
    EXPECT_EQ(offered({"yav", "stop", ""}, known_ids), "alpha beta live");
    EXPECT_EQ(offered({"yav", "live", "stop", ""}, known_ids), "waffle");
    EXPECT_EQ(offered({"yav", "live", "revive", "w"}, known_ids), "waffle");
    EXPECT_EQ(offered({"yav", "live", "signoff", ""}, known_ids), "waffle");
    // A new id, a time spec, a number: nothing to list.
    EXPECT_EQ(offered({"yav", "live", "start", ""}, known_ids), "");
    EXPECT_EQ(offered({"yav", "new-alarm", "me", ""}, known_ids), "");
    EXPECT_EQ(offered({"yav", "send", "alpha", "--reply-to", ""}, known_ids), "");
}

TEST(YavCompletion, DescriptionsAreWhatHelpShows) {
    const auto candidates = complete_cli(std::vector<std::string_view>{"yav", "list", "--o"});
    ASSERT_EQ(candidates.size(), 1U);
    const std::string_view online_help = fixture::option_help("yav list", "online");
    ASSERT_FALSE(online_help.empty());
    EXPECT_EQ(candidates[0], (Candidate{"--online", std::string(online_help), CandidateKind::option}));
}

TEST(YavCompletionProperties, HoldOnEveryPrefixOfTheSuiteLines) {
    const argparse::Command root = root_command();
    const auto universe = argparse::properties::universe_of(root);
    // Every name the grammar shows is checked, hidden commands' options too.
    EXPECT_NE(std::ranges::find(universe.subcommands, "pick-spec"), universe.subcommands.end());
    EXPECT_NE(std::ranges::find(universe.options, "--forward-to-self"), universe.options.end());
    EXPECT_EQ(std::ranges::find(universe.options, "--vevovi"), universe.options.end());
    EXPECT_EQ(std::ranges::find(universe.subcommands, "deliver"), universe.subcommands.end());
    for (const auto& vector : cli_parse::vectors::all) {
        const std::vector<std::string_view> line(vector.begin(), vector.end());
        EXPECT_EQ(argparse::properties::check_every_prefix(root, universe, line), "");
    }
}

TEST(YavCompletionProperties, HoldOnEveryPrefixOfAwkwardLines) {
    const argparse::Command root = root_command();
    const auto universe = argparse::properties::universe_of(root);
    const std::vector<std::vector<std::string_view>> lines{
        {"yav", "live", "amend-signoff", "s1", "extra", "-h"},
        {"yav", "new-alarm", "me", "5m", "hello", "--message-file", "x"},
        {"yav", "live", "signoff", "a1", "-mbye", "--message", "x"},
        {"yav", "poll", "myid", "--vevovi", "--psyche"},
        {"yav", "help", "deliver", "x"},
        {"yav", "help", "live", "help", "start"},
        {"yav", "live", "help", "help", "x"},
        {"yav", "live", "pulse-wait", "-1", "--help"},
        {"yav", "live", "pulse-wait", "abc", "-h"},
        {"yav", "--deferred", "send", "a", "b"},
        {"yav", "_echo-commune", "--force", "u", "s", "v"},
        {"yav", "send", "t", "--", "-x"},
        // help, or another option, where a value should be
        {"yav", "live", "start", "a1", "--period", "--help"},
        {"yav", "live", "signoff", "a1", "-m", "--message", "x", "-h"},
        {"yav", "poll", "x", "--timeout", "--once", "--setup"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(argparse::properties::check_every_prefix(root, universe, line), "");
    }
}

// Lines built by taking one offered word after another, ids from a value
// source included; now and then a value a number refuses, or "--".
TEST(YavCompletionProperties, HoldOnGeneratedLines) {
    constexpr std::array<std::string_view, 5> plain_words{"7", "7", "7", "5m", "--"};
    EXPECT_EQ(argparse::properties::check_generated_lines(root_command(), known_ids, 16, 120, plain_words), "");
}

}  // namespace
}  // namespace yav::cli
