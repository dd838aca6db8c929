#include "yav/argparse/reference.hpp"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/command.hpp"

namespace yav::argparse {
namespace {

// A grammar whose texts hold Markdown of every kind a help text could.
constexpr std::array<Arg, 2> markdown_args{
    Arg::positional("key").with_value_name("KEY").with_help("a | b <i>x</i> *y* _z_ [l](u) `c` ~~s~~ &amp;"),
    Arg::option("size", "size").with_value_name("SIZE").with_short('s').with_default("10").with_help("line\nbreak"),
};
constexpr std::array<Command, 2> markdown_children{
    Command("put").about("# not a heading").args(markdown_args),
    Command("secret").about("Hidden").hidden(),
};
constexpr Command markdown_tool = Command("tool").about("- not a list").version("1.0").subcommands(markdown_children);

TEST(MarkdownReference, EscapesEveryTextAndLinksEachVisibleCommand) {
    const std::string reference = markdown_reference(markdown_tool);
    const std::string expected =
        "# tool command reference\n\n"
        "Every command `tool` shows, as `tool help COMMAND` shows it. Written from the grammar; do not edit.\n"
        "\n## tool\n\n\\- not a list\n\nUsage: `tool [COMMAND]`\n"
        "\n| Option | Description | Default |\n|---|---|---|\n"
        "| `-h, --help` | Print help |  |\n| `-V, --version` | Print version |  |\n"
        "\n| Command | Description |\n|---|---|\n| [`put`](#tool-put) | \\# not a heading |\n"
        "\n## tool put\n\n\\# not a heading\n\nUsage: `tool put [OPTIONS] [KEY]`\n"
        "\n| Argument | Description | Default |\n|---|---|---|\n"
        "| `[KEY]` | a \\| b \\<i\\>x\\</i\\> \\*y\\* \\_z\\_ \\[l\\](u) \\`c\\` \\~\\~s\\~\\~ \\&amp; |  |\n"
        "\n| Option | Description | Default |\n|---|---|---|\n"
        "| `-s, --size <SIZE>` | line break | `10` |\n| `-h, --help` | Print help |  |\n";
    EXPECT_EQ(reference, expected);
}

}  // namespace
}  // namespace yav::argparse
