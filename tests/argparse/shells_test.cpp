// The table of shells: each module found by its name, its texts given, and
// each reading the request its script hands over into the words the shell
// will pass.
#include "yav/argparse/shells.hpp"

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shell_module.hpp"

namespace yav::argparse {
namespace {

using Words = std::vector<std::string_view>;

TEST(ShellModules, EachIsFoundByItsNameAndNoOtherName) {
    ASSERT_FALSE(shell_modules().empty());
    std::set<std::string_view> names;
    for (const ShellModule* shell : shell_modules()) {
        EXPECT_TRUE(names.insert(shell->name).second) << shell->name << " twice";
        EXPECT_EQ(shell_named(shell->name), shell) << shell->name;
    }
    for (const std::string_view other : {"", "tcsh", "Bash", "bash ", "nu", "0"}) {
        EXPECT_EQ(shell_named(other), nullptr) << other;
    }
}

// What each row gives is filled in with the command's names: the files and
// install places differ from shell to shell, the setup line asks for the
// shell by its own name, and the manual page is named as SEE ALSO names one.
TEST(ShellModules, EachRowGivesItsOwnTexts) {
    const CompletionGlue glue{.command = "kit", .program = "kit", .variable = "KIT_COMPLETE"};
    const std::regex page(R"([a-z]+\([1-9]\))");
    std::set<std::string> files;
    std::set<std::string> installed;
    for (const ShellModule* shell : shell_modules()) {
        const std::string file = filled_in(shell->file, glue);
        EXPECT_TRUE(files.insert(file).second) << shell->name << ": " << file;
        EXPECT_NE(file.find("kit"), std::string::npos) << shell->name << ": " << file;
        const std::string place = std::string(shell->install_folder) + "/" + filled_in(shell->installed_name, glue);
        EXPECT_TRUE(installed.insert(place).second) << shell->name << ": " << place;
        EXPECT_FALSE(shell->install_folder.starts_with('/') || shell->install_folder.ends_with('/')) << shell->name;
        const std::string setup = filled_in(shell->setup_line, glue);
        EXPECT_NE(setup.find("KIT_COMPLETE=" + std::string(shell->name)), std::string::npos) << setup;
        EXPECT_TRUE(std::regex_match(std::string(shell->manual_page), page)) << shell->manual_page;
        EXPECT_NE(shell->script.find("@COMMAND@"), std::string::npos) << shell->name;
    }
}

TEST(FilledIn, FillsEachNameAndLeavesOtherAtSigns) {
    const CompletionGlue glue{.command = "my-kit", .program = "/opt/kit", .variable = "KIT_COMPLETE"};
    const struct {
        std::string_view text;
        std::string_view filled;
    } rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"@COMMAND@ @FUNCTION@ @VARIABLE@ @PROGRAM@", "my-kit my_kit KIT_COMPLETE 'quoted'"},
        {"_@FUNCTION@_complete", "_my_kit_complete"},
        {"a@b @OTHER@ @ @@COMMAND@@", "a@b @OTHER@ @ @my-kit@"},
        {"@COMMAND", "@COMMAND"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(filled_in(row.text, glue, "'quoted'"), row.filled) << row.text;
    }
}

// A command's name as a shell function's: letters and digits kept, at each
// end of their ranges, and every character beside those ends made '_'.
TEST(FilledIn, AFunctionNameKeepsLettersAndDigitsOnly) {
    const struct {
        std::string_view command;
        std::string_view function;
    } rows[] = {{"AZaz09", "AZaz09"}, {"@[`{/:", "______"}, {"my-kit.v2", "my_kit_v2"}, {"\xc3\xa9", "__"}};
    for (const auto& row : rows) {
        const CompletionGlue glue{.command = row.command, .program = "kit", .variable = "KIT_COMPLETE"};
        EXPECT_EQ(filled_in("@FUNCTION@", glue, ""), row.function) << row.command;
    }
}

// The words after `--` as each shell hands them: bash's and nushell's as
// typed, read as the shell passes them; zsh's, fish's and elvish's as
// passed already. The word under the cursor stays as typed.
TEST(ShellModules, EachReadsTheWordsItsScriptHands) {
    const Words typed{"yav", "'it''s'", R"("a\"b")", "c\\ d", "`e f`"};
    const struct {
        std::string_view shell;
        Words words;
    } rows[] = {
        {"bash", {"yav", "its", R"(a"b)", "c d", "`e f`"}},
        {"nushell", {"yav", "its", R"(a"b)", "c\\ d", "e f"}},
        {"zsh", typed},
        {"fish", typed},
        {"elvish", typed},
    };
    for (const auto& row : rows) {
        const CompletionRequest request = shell(row.shell).read_request(typed, std::nullopt);
        EXPECT_EQ(request.words, row.words) << row.shell;
        EXPECT_EQ(request.typed, typed.back()) << row.shell;
        EXPECT_EQ(request.replaced, std::nullopt) << row.shell;
    }
    const CompletionRequest none = shell("zsh").read_request({}, std::nullopt);
    EXPECT_TRUE(none.words.empty());
    EXPECT_EQ(none.typed, "");
}

// A line on standard input: bash's fields (the part readline replaces, the
// line up to the cursor, readline's pieces, each ended by a NUL) and fish's
// line up to the cursor, its line break aside.
TEST(ShellModules, BashAndFishReadTheLineTheirScriptsHand) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view shell;
        std::string_view line;
        Words words;
        std::string_view typed;
        std::optional<std::string_view> replaced;
    } rows[] = {
        {"bash", "li\0yav li\0yav\0li\0"sv, {"yav", "li"}, "li", "li"},
        {"bash", "x\0yav --to=x\0yav\0--to\0=\0x\0"sv, {"yav", "--to=x"}, "--to=x", "x"},
        {"bash", "'a\0yav 'a\0yav\0'a\0"sv, {"yav", "a"}, "'a", "'a"},
        {"bash", "\0yav \0yav\0\0"sv, {"yav", ""}, "", ""},
        // Too few fields to be a request: no words.
        {"bash", "only\0"sv, {}, "", std::nullopt},
        {"bash", "", {}, "", std::nullopt},
        {"fish", "yav li\n", {"yav", "li"}, "li", std::nullopt},
        {"fish", "yav 'a b' \"c", {"yav", "a b", "c"}, "\"c", std::nullopt},
        {"fish", "yav ", {"yav", ""}, "", std::nullopt},
    };
    for (const auto& row : rows) {
        const CompletionRequest request = shell(row.shell).read_request({}, row.line);
        EXPECT_EQ(request.words, row.words) << row.shell << ": " << row.line;
        EXPECT_EQ(request.typed, row.typed) << row.shell << ": " << row.line;
        EXPECT_EQ(request.replaced, row.replaced) << row.shell << ": " << row.line;
    }
}

// A module takes the line on standard input exactly where its script runs
// the program with "-" (and the words after "--" elsewhere): the table and
// the script cannot disagree on how the script asks.
TEST(ShellModules, EachAsksAsItsScriptDoes) {
    for (const ShellModule* module : shell_modules()) {
        const bool hands_line = module->script.find("@PROGRAM@ - ") != std::string_view::npos;
        const bool hands_words = module->script.find("@PROGRAM@ -- ") != std::string_view::npos ||
                                 module->script.find("@PROGRAM@) -- ") != std::string_view::npos;
        EXPECT_NE(hands_line, hands_words) << module->name << ": its script asks one way";
        EXPECT_EQ(module->asks, hands_line ? Asks::words_or_line : Asks::words) << module->name;
    }
}

}  // namespace
}  // namespace yav::argparse
