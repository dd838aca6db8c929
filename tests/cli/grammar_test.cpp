#include "yav/cli/grammar.hpp"

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "grammar_paths.hpp"
#include "visible_subcommands.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/cli/declare.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {
namespace {

template <class Variant>
std::vector<std::string_view> record_names() {
    return {names_of<Variant>.begin(), names_of<Variant>.end()};
}

// The subcommands the grammar declares, without the built-in help.
std::vector<std::string_view> attached_names(const argparse::Command& command) {
    std::vector<std::string_view> names;
    for (const auto& child : command.subcommands()) {
        if (child.chosen_action() == argparse::Action::store) {
            names.push_back(child.name());
        }
    }
    return names;
}

TEST(Grammar, AttachesSubcommandsInTheOrderOfTheRecords) {
    const argparse::Command root = root_command();
    EXPECT_EQ(attached_names(root), record_names<Commands>());
    const argparse::Command* live = root.find_subcommand("live");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(attached_names(*live), record_names<LiveCommands>());
    // The engine's own help comes last at both levels.
    EXPECT_EQ(root.subcommands().size(), names_of<Commands>.size() + 1);
    EXPECT_EQ(live->subcommands().size(), names_of<LiveCommands>.size() + 1);
    EXPECT_EQ(root.subcommands().back().name(), "help");
    EXPECT_EQ(live->subcommands().back().name(), "help");
}

TEST(Grammar, HasTopLevelSubcommandIsExactAndIgnoresAliases) {
    for (const std::string_view name : record_names<Commands>()) {
        EXPECT_TRUE(has_top_level_subcommand(name)) << name;
    }
    for (const std::string_view name : {"ask", "deliver", "help", "Setup", "", "start", "setup "}) {
        EXPECT_FALSE(has_top_level_subcommand(name)) << name;
    }
    EXPECT_FALSE(has_top_level_subcommand(std::string_view("ring\0", 5)));
}

// The first word of each entry under "Commands:" in a help text.
std::vector<std::string> listed_commands(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help);
    std::string line;
    bool in_commands = false;
    while (std::getline(lines, line)) {
        if (line == "Commands:") {
            in_commands = true;
        } else if (line.empty()) {
            in_commands = false;
        } else if (in_commands && line.starts_with("  ") && line[2] != ' ') {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

TEST(Grammar, RootHelpListsVisibleSubcommandsInAttachOrderOnly) {
    const argparse::Command root = root_command();
    const std::array<const argparse::Command*, 1> path{&root};
    EXPECT_EQ(listed_commands(argparse::render_help(path)), fixture::visible_subcommands("yav"));
}

TEST(Grammar, LiveHelpListsItsVisibleSubcommandsAndNoAlias) {
    const argparse::Command root = root_command();
    const std::array<const argparse::Command*, 2> path{&root, root.find_subcommand("live")};
    const std::string help = argparse::render_help(path);
    EXPECT_EQ(listed_commands(help), fixture::visible_subcommands("yav live"));
    EXPECT_EQ(help.find("psyche-download"), std::string::npos);
    EXPECT_EQ(help.find("clear-vevovi"), std::string::npos);
}

TEST(Grammar, PollHelpShowsItsFlagButNeverTheHiddenAlias) {
    const argparse::Command root = root_command();
    const std::array<const argparse::Command*, 2> path{&root, root.find_subcommand("poll")};
    // Wide enough that no help text wraps, so the timeout's shows whole.
    const std::string help = argparse::render_help(path, argparse::Style{.width = 10'000});
    EXPECT_NE(help.find("--psyche"), std::string::npos);
    EXPECT_EQ(help.find("--vevovi"), std::string::npos);
    const std::string_view timeout_help = fixture::option_help("yav poll", "timeout");
    ASSERT_FALSE(timeout_help.empty());
    EXPECT_NE(help.find(timeout_help), std::string::npos) << help;
}

// A record beside yav's: `yav rename OLD NEW` holds its words in members
// that cannot be named after them (`new` is a keyword).
struct Rename {
    std::string old_name{};
    std::string new_name{};
    std::optional<std::string> reason{};
    static consteval auto declare(auto yav) {
        return yav.subcommand("rename", "Rename a perch", yav.positional(of<&Rename::old_name>).with_value_name("OLD"),
                              yav.positional(of<&Rename::new_name>).with_value_name("NEW"),
                              yav.option(of<&Rename::reason>).with_value_name("WHY"));
    }
};

TEST(Grammar, AFieldsValueNameMayDifferFromItsMember) {
    const auto& args = argument_table<Rename>;
    ASSERT_EQ(args.size(), 3U);
    EXPECT_EQ(args[1].id, "new_name");
    EXPECT_EQ(args[1].value_name, "NEW");
    EXPECT_EQ(args[2].long_name, "reason");
    const argparse::Command rename = argparse::Command("rename").about("Rename a perch").args(args);
    const std::array<const argparse::Command*, 1> path{&rename};
    const std::string help = argparse::render_help(path);
    EXPECT_NE(help.find("<OLD> <NEW>"), std::string::npos) << help;
    EXPECT_NE(help.find("--reason <WHY>"), std::string::npos) << help;
    EXPECT_EQ(help.find("NEW_NAME"), std::string::npos) << help;
    EXPECT_EQ(help.find("REASON"), std::string::npos) << help;
}

// The grammar is one immutable constant: every call gives the same grammar,
// and a builder step on a copy leaves it as it was.
TEST(Grammar, EachCallGivesTheSameUnchangeableGrammar) {
    const argparse::Command first = root_command();
    const argparse::Command changed = first.about("changed").subcommands({});
    const argparse::Command second = root_command();
    EXPECT_EQ(changed.about_text(), "changed");
    EXPECT_FALSE(changed.has_subcommands());
    EXPECT_NE(first.about_text(), "changed");
    EXPECT_EQ(second.about_text(), first.about_text());
    EXPECT_EQ(attached_names(second), record_names<Commands>());
    const std::vector<std::string_view> words{"yav", "send", "t"};
    EXPECT_TRUE(argparse::parse(first, words));
    EXPECT_TRUE(argparse::parse(second, words));
}

}  // namespace
}  // namespace yav::cli
