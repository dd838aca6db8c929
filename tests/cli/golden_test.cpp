// Every text users or callers read, compared byte for byte with one golden
// file: the help of every command, hidden ones and the built-in help
// included, then each distinct form of error. Regenerate it with
// tests/golden/update.sh and review the diff.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "argparse/command.hpp"
#include "argparse/escape.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"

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
    {"send", "t", "--deferred=yes"},
    {"live", "stop", "--all", "--all"},
    {"poll", "x", "--vevovi", "--vevovi"},
    {"poll", "x", "--timeout", "5s"},
    {"_vevovi-wrapper", "s", "1", "4294967296", "m"},
    {"new-alarm", "me", "5m", "--message-file", ""},
    {"\xff"},
    {"setup", "a\xff"},
    {"\x1b[2J\xe2\x80\xae"},  // NOLINT(misc-misleading-bidirectional): controls a message must escape
};

std::string shown(const Words& words) {
    Words args{"yav"};
    args.insert(args.end(), words.begin(), words.end());
    const auto outcome = parse_cli(args);
    if (outcome) {
        return "(a record)\n";
    }
    return error_text(outcome.error());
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
    return out;
}

TEST(Golden, EveryHelpScreenAndErrorFormMatchesTheFile) {
    const std::string file = std::string(YAV_GOLDEN_DIR) + "/every_screen.txt";
    const std::string now = every_screen();
    if (std::getenv("YAV_UPDATE_GOLDEN") != nullptr) {  // NOLINT(concurrency-mt-unsafe): no threads here
        std::ofstream(file, std::ios::binary) << now;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(now, golden.str());
}

}  // namespace
}  // namespace yav::cli
