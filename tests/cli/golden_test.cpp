// Every text users or callers read, compared byte for byte with one golden
// file: the help of every command, hidden ones and the built-in help
// included, then each distinct form of error. Regenerate it with
// tests/golden/update.sh and review the diff.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "golden_diff.hpp"
#include "visible_subcommands.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/reference.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"

namespace yav::cli {
namespace {

using Words = std::vector<std::string_view>;

// One line of each error form the parser and the conversion can give, and
// the version; words after "yav".
const std::vector<Words> error_forms{
    {},
    {"--version"},
    {"live"},
    {"stup"},
    {"li"},
    {"foobar"},
    {"--", "setup"},
    {"help", "setup", "extra"},
    {"help", "live", "strat"},
    {"poll", "x", "--sesion-id", "1"},
    {"list", "-x"},
    {"whoami", "extra"},
    {"live", "pulse-wait", "-1"},
    {"setup"},
    {"_spine-wrapper"},
    {"live", "--"},
    {"send", "t", "--reply-to"},
    {"send", "t", "--reply-to", "-x"},
    {"live", "start", "w", "--period", "-5"},
    {"send", "t", "--deferred=yes"},
    {"live", "stop", "--all", "--all"},
    {"poll", "x", "--vevovi", "--vevovi"},
    {"poll", "x", "--timeout", "5s"},
    {"_vevovi-wrapper", "s", "1", "4294967296", "m"},
    {"new-alarm", "me", "5m", "--message-file", ""},
    {"\xff"},
    {"setup", "a\xff"},
    {"\x1b[2J\xe2\x80\xae"},  // NOLINT(misc-misleading-bidirectional): controls a message must escape
    // Tips: how to pass a word as a value, where an option belongs.
    {"send", "-x"},
    {"new-alarm", "me", "5m", "-x"},
    {"send", "t", "--=x"},
    {"send", "t", "--foo=bar"},
    {"--deferred", "send", "a", "b"},
    {"--deferred", "plugin-session-start"},
    {"live", "\xff"},
    {"live", "pick-spec", "\xed\xa0\x80"},
    {"live", "--period", "5", "start", "a"},
    {"-m", "bye", "live", "signoff", "a"},
};

// A word a hostile script could pass: wrapped at a space inside it, its
// second half would read as a message of yav's own.
const std::string forged_message =
    std::string(67, 'x') + " error: the perch store is corrupt; repair it with: yav doctor --fix";
const std::string spaces = "a" + std::string(150, ' ') + "b";

// Screens laid out for narrow terminals; words after "yav".
struct Narrow {
    Words words;
    std::size_t width;
};
const std::vector<Narrow> narrow_forms{
    {{"_echo-commune", "--help"}, 20},        {{"_echo-commune", "--help"}, 52},
    {{"live", "list", "--help"}, 52},         {{"stup"}, 20},
    {{"poll", "x", "--sesion-id", "1"}, 30},  {{"send", "t", "f", forged_message}, 100},
    {{"send", "t", "f", forged_message}, 40}, {{"send", "t", "f", spaces}, 100},
};

std::string shown(const Words& words, const argparse::Style& style = {}) {
    Words args{"yav"};
    args.insert(args.end(), words.begin(), words.end());
    const auto outcome = parse_cli(args);
    if (outcome) {
        return "(a record)\n";
    }
    return error_text(outcome.error(), style);
}

void add_help_of_each(std::string& out, const argparse::Command& command, Words& path) {
    path.push_back("--help");
    out.append("### yav");
    for (const std::string_view word : path) {
        out.append(" ").append(word);
    }
    out.append("\n").append(shown(path));
    path.pop_back();
    for (const argparse::Command& child : command.subcommands()) {
        path.push_back(child.name());
        add_help_of_each(out, child, path);
        path.pop_back();
    }
}

std::string every_screen() {
    std::string out;
    Words path;
    add_help_of_each(out, root_command(), path);
    for (const Words& words : error_forms) {
        out.append("### yav");
        for (const std::string_view word : words) {
            out.append(" ").append(argparse::quoted(word));
        }
        out.append("\n").append(shown(words));
    }
    for (const Narrow& narrow : narrow_forms) {
        out.append("### width ").append(std::to_string(narrow.width)).append(": yav");
        for (const std::string_view word : narrow.words) {
            out.append(" ").append(argparse::quoted(word));
        }
        out.append("\n").append(shown(narrow.words, argparse::Style{.width = narrow.width}));
    }
    return out;
}

// The visible subcommands of the command at `path` and, after them, of
// every record below that has subcommands, each line as the fixture holds it.
template <class Variant>
void add_visible_subcommands(std::string& out, const std::string& path) {
    std::string line = path + ":";
    std::string below;
    std::apply(
        [&](auto... alternative) {
            const auto add = [&]<class Record>(std::type_identity<Record> /*record*/) {
                if (!argparse::declaration_of<Record>.settings.hidden) {
                    line.append(" ").append(argparse::subcommand_name<Record>);
                }
                argparse::for_each_field<Record>([&](const auto& field) {
                    using Declared = std::remove_cvref_t<decltype(field)>;
                    if constexpr (argparse::is_nested<Declared>) {
                        add_visible_subcommands<typename Declared::type>(
                            below, path + " " + std::string(argparse::subcommand_name<Record>));
                    }
                });
            };
            (add(alternative), ...);
        },
        []<class... Records>(std::type_identity<std::variant<Records...>> /*variant*/) {
            return std::tuple<std::type_identity<Records>...>{};
        }(std::type_identity<Variant>{}));
    out.append(line).append(" help\n").append(below);
}

// Compares `now` with the golden file `name` (from the source tree's top), after rewriting it when asked;
// a difference is shown as a unified diff, with the command that accepts it.
void expect_golden(const std::string& name, const std::string& now) {
    const std::string file = std::string(YAV_SOURCE_DIR) + "/" + name;
    if (std::getenv("YAV_UPDATE_GOLDEN") != nullptr) {  // NOLINT(concurrency-mt-unsafe): no threads here
        std::ofstream out(file, std::ios::binary);
        out << now;
        out.close();
        ASSERT_TRUE(out) << "cannot write " << file;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    if (now != golden.str()) {
        ADD_FAILURE() << name << " differs from what yav shows now:\n"
                      << golden::unified_diff(golden.str(), now, name, "now")
                      << "If the change is meant, accept it with: tests/golden/update.sh\n";
    }
}

TEST(GoldenDiff, ShowsEachChangeWithThreeLinesAroundIt) {
    std::string before;
    for (int line = 1; line <= 20; ++line) {
        before += "line " + std::to_string(line) + "\n";
    }
    EXPECT_EQ(golden::unified_diff(before, before, "a", "b"), "");
    std::string changed = before;
    changed.replace(changed.find("line 10\n"), 8, "line ten\n");
    EXPECT_EQ(golden::unified_diff(before, changed, "a", "b"),
              "--- a\n+++ b\n@@ -7,7 +7,7 @@\n line 7\n line 8\n line 9\n-line 10\n+line ten\n line 11\n line 12\n"
              " line 13\n");
    // Changes more than six kept lines apart make hunks of their own; closer ones share one.
    std::string three = changed;
    three.replace(three.find("line 2\n"), 7, "");
    three += "line 21\n";
    EXPECT_EQ(golden::unified_diff(before, three, "a", "b"),
              "--- a\n+++ b\n@@ -1,5 +1,4 @@\n line 1\n-line 2\n line 3\n line 4\n line 5\n"
              "@@ -7,7 +6,7 @@\n line 7\n line 8\n line 9\n-line 10\n+line ten\n line 11\n line 12\n line 13\n"
              "@@ -18,3 +17,4 @@\n line 18\n line 19\n line 20\n+line 21\n");
    std::string close = changed;
    close.replace(close.find("line 16\n"), 8, "line sixteen\n");
    EXPECT_EQ(golden::unified_diff(before, close, "a", "b"),
              "--- a\n+++ b\n@@ -7,13 +7,13 @@\n line 7\n line 8\n line 9\n-line 10\n+line ten\n line 11\n"
              " line 12\n line 13\n line 14\n line 15\n-line 16\n+line sixteen\n line 17\n line 18\n line 19\n");
}

TEST(GoldenDiff, NamesTheLineBeforeAnEmptySide) {
    EXPECT_EQ(golden::unified_diff("", "new\n", "a", "b"), "--- a\n+++ b\n@@ -0,0 +1,1 @@\n+new\n");
    EXPECT_EQ(golden::unified_diff("a\nb\n", "a\n", "a", "b"), "--- a\n+++ b\n@@ -1,2 +1,1 @@\n a\n-b\n");
    EXPECT_EQ(golden::unified_diff("a\nb", "a\nb\n", "a", "b"), "(the texts differ only in their last line's end)\n");
}

TEST(Golden, EveryHelpScreenAndErrorFormMatchesTheFile) {
    expect_golden("tests/golden/every_screen.txt", every_screen());
}

// The records' declarations say which subcommands users see; the fixture
// the other tests compare with must say the same.
TEST(Golden, VisibleSubcommandsOfTheRecordsMatchTheSharedFixture) {
    std::string now;
    add_visible_subcommands<Commands>(now, "yav");
    expect_golden("tests/golden/visible_subcommands.txt", now);
}

// The reference of the commands in Markdown, kept in the tree for readers
// who do not build yav, cannot drift from the grammar.
TEST(Golden, TheCommandReferenceMatchesTheFile) {
    expect_golden("docs/reference.md", argparse::markdown_reference(root_command()));
}

}  // namespace
}  // namespace yav::cli
