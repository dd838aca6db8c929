#include "yav/cli/grammar.hpp"

#include <array>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "argument_vectors.hpp"
#include "every_record.hpp"
#include "grammar_paths.hpp"
#include "visible_subcommands.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/cli/convert.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {
namespace {

template <class Variant>
std::vector<std::string_view> record_names() {
    return {argparse::names_of<Variant>.begin(), argparse::names_of<Variant>.end()};
}

// The subcommands the grammar declares, without the built-in help.
std::vector<std::string_view> attached_names(const argparse::Command& command) {
    std::vector<std::string_view> names;
    for (const auto& child : command.subcommands()) {
        // The built-in help is told apart by its action, not by its name, so a declared subcommand
        // must keep the store action to be counted here.
        if (child.chosen_action() == argparse::Action::store) {
            names.push_back(child.name());
        }
    }
    return names;
}

// At every level, however deep: the records' subcommands in their order,
// then the engine's own help.
TEST(Grammar, AttachesSubcommandsInTheOrderOfTheRecords) {
    const argparse::Command root = root_command();
    std::size_t groups = 0;
    const auto each = [&]<class Variant>(std::type_identity<Variant> /*group*/, const std::vector<std::string>& path) {
        const argparse::Command* command = &root;
        for (const std::string& name : path) {
            command = command->find_subcommand(name);
            ASSERT_NE(command, nullptr) << name;
        }
        EXPECT_EQ(attached_names(*command), record_names<Variant>()) << testing::PrintToString(path);
        EXPECT_EQ(command->subcommands().size(), argparse::names_of<Variant>.size() + 1)
            << testing::PrintToString(path);
        EXPECT_EQ(command->subcommands().back().name(), "help") << testing::PrintToString(path);
        ++groups;
    };
    every_record::for_each_group<Commands>(each);
    EXPECT_GE(groups, 2U);
}

// A result that chooses a top-level record's name converts to that record
// (or to the error of what it lacks); whatever else the root may hold (the
// engine's help, an alias's or a near miss's spelling) converts to no
// command.
TEST(Grammar, OnlyARecordsOwnNameConvertsToACommand) {
    const argparse::Command root = root_command();
    const auto converted = [&](std::string_view name) {
        // What the command of that name declares, where there is one.
        const argparse::Command* command = root.find_subcommand(name);
        argparse::ParseResult result(root.arguments());
        result.set_subcommand(
            name, argparse::ParseResult(command != nullptr ? command->arguments() : std::span<const argparse::Arg>{}));
        return convert_cli(result);
    };
    for (const std::string_view name : record_names<Commands>()) {
        const auto cli = converted(name);
        if (!cli) {
            // Nothing was given: only what the record requires is missing,
            // a group's subcommand among it.
            const argparse::ErrorKind kind = cli.error().kind;
            EXPECT_TRUE(kind == argparse::ErrorKind::missing_required_argument ||
                        kind == argparse::ErrorKind::missing_subcommand)
                << name << ": " << argparse::kind_name(kind);
        } else {
            ASSERT_TRUE(cli.value().command) << name;
            EXPECT_EQ(argparse::names_of<Commands>[cli.value().command->index()], name);
        }
    }
    for (const std::string_view name :
         {std::string_view("ask"), std::string_view("deliver"), std::string_view("help"), std::string_view("Setup"),
          std::string_view(""), std::string_view("start"), std::string_view("setup "), std::string_view("ring\0", 5)}) {
        const auto cli = converted(name);
        ASSERT_TRUE(cli) << name;
        EXPECT_FALSE(cli.value().command) << name;
    }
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
    // Searches the whole help text, so an alias may not show up in a description either.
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
    const auto& args = argparse::argument_table<Rename>;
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
// Parsing, completing and showing help leave the grammar as it was: the
// same line parses into the same record again, and help reads the same,
// after every line of the suite has been parsed and completed.
TEST(Grammar, ParsingAndCompletingChangeNothingThatLaterRunsSee) {
    const std::vector<std::string_view> send{"yav", "send", "t", "--deferred"};
    const auto first = parse_cli(send);
    ASSERT_TRUE(first && first.value().command);
    const argparse::Command root = root_command();
    const argparse::Command* const path[] = {&root, root.find_subcommand("send")};
    const std::string help_before = argparse::render_help(path);
    for (const auto words : cli_parse::vectors::all) {
        static_cast<void>(parse_cli(words));
        static_cast<void>(complete_cli(words));
    }
    const auto again = parse_cli(send);
    ASSERT_TRUE(again && again.value().command);
    EXPECT_EQ(*again.value().command, *first.value().command);
    EXPECT_EQ(argparse::render_help(path), help_before);
}

}  // namespace
}  // namespace yav::cli
