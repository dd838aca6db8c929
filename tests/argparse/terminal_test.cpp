/*
 * Checks how the choice of output style turns facts about a terminal and its environment variables
 * into a colour flag and a width. One table holds the cases: each row pairs an input with the two
 * results it must give, and a single loop passes every input to choose_style and compares both.
 * The test sets no real environment variable and opens no terminal, as each row spells out its
 * facts. A new case therefore needs only a new row.
 */
#include "yav/argparse/terminal.hpp"

#include <string_view>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// Colour and width by the usual conventions, one environment a row.
TEST(ChooseStyle, FollowsTheConventions) {
    struct Row {
        // Printed when a check fails; all rows share the same two checks, so this text is what
        // tells them apart.
        const char* what;
        // Rows set only the fields that matter to them and the rest keep their defaults, so {}
        // stands for a pipe with no variable set. Designated initialisers must follow the order in
        // which the fields are declared.
        OutputFacts facts;
        bool colour;
        // The expected width after limiting: a reported 300 columns gives 100, and 19 gives
        // narrowest_width. 100 is also expected when no usable size is found, as with "4O", which
        // ends in a letter and not a zero.
        std::size_t width;
    };
    // A terminal as most are: it reports its size and TERM names it.
    constexpr std::string_view xterm = "xterm-256color";
    // For colour, the rows fix an order: a non-empty NO_COLOR turns it off, then CLICOLOR_FORCE,
    // unless empty or "0", turns it on even into a pipe or without TERM.
    const Row rows[] = {
        {"a terminal", {.terminal = true, .columns = 80, .term = xterm}, true, 80},
        {"a pipe", {}, false, 100},
        {"a pipe takes COLUMNS", {.columns_variable = "50"}, false, 50},
        {"a pipe, COLUMNS below the narrowest", {.columns_variable = "19"}, false, narrowest_width},
        {"a pipe, the narrowest COLUMNS", {.columns_variable = "20"}, false, 20},
        {"a pipe, the widest COLUMNS", {.columns_variable = "100"}, false, 100},
        {"a pipe, COLUMNS above the widest", {.columns_variable = "101"}, false, widest_width},
        {"a pipe, bad COLUMNS", {.columns_variable = "4O"}, false, 100},
        {"a pipe, empty COLUMNS", {.columns_variable = ""}, false, 100},
        {"a pipe ignores the size a terminal would report", {.columns = 40}, false, 100},
        {"NO_COLOR", {.terminal = true, .columns = 80, .no_color = "1", .term = xterm}, false, 80},
        {"empty NO_COLOR", {.terminal = true, .columns = 80, .no_color = "", .term = xterm}, true, 80},
        {"NO_COLOR beats CLICOLOR_FORCE",
         {.terminal = true, .columns = 80, .no_color = "1", .clicolor_force = "1", .term = xterm},
         false,
         80},
        {"CLICOLOR_FORCE into a pipe", {.clicolor_force = "1"}, true, 100},
        {"CLICOLOR_FORCE=0", {.clicolor_force = "0"}, false, 100},
        {"empty CLICOLOR_FORCE", {.clicolor_force = ""}, false, 100},
        {"CLICOLOR=0", {.terminal = true, .columns = 80, .clicolor = "0", .term = xterm}, false, 80},
        {"CLICOLOR=1", {.terminal = true, .columns = 80, .clicolor = "1", .term = xterm}, true, 80},
        {"CLICOLOR=0 under CLICOLOR_FORCE",
         {.terminal = true, .columns = 80, .clicolor = "0", .clicolor_force = "1", .term = xterm},
         true,
         80},
        {"TERM=dumb", {.terminal = true, .columns = 80, .term = "dumb"}, false, 80},
        {"TERM unset", {.terminal = true, .columns = 80}, false, 80},
        {"TERM empty", {.terminal = true, .columns = 80, .term = ""}, false, 80},
        {"TERM unset under CLICOLOR_FORCE", {.terminal = true, .columns = 80, .clicolor_force = "1"}, true, 80},
        {"a narrow terminal", {.terminal = true, .columns = 45, .term = xterm}, true, 45},
        {"narrower than the least", {.terminal = true, .columns = 19, .term = xterm}, true, narrowest_width},
        {"the narrowest", {.terminal = true, .columns = 20, .term = xterm}, true, 20},
        {"one wider than the narrowest", {.terminal = true, .columns = 21, .term = xterm}, true, 21},
        {"one narrower than the widest", {.terminal = true, .columns = 99, .term = xterm}, true, 99},
        {"the widest", {.terminal = true, .columns = 100, .term = xterm}, true, 100},
        {"wider than the widest", {.terminal = true, .columns = 101, .term = xterm}, true, widest_width},
        {"a very wide terminal", {.terminal = true, .columns = 300, .term = xterm}, true, 100},
        {"no size, COLUMNS", {.terminal = true, .term = xterm, .columns_variable = "60"}, true, 60},
        {"no size, wide COLUMNS", {.terminal = true, .term = xterm, .columns_variable = "250"}, true, 100},
        {"no size, bad COLUMNS", {.terminal = true, .term = xterm, .columns_variable = "60x"}, true, 100},
        {"no size, huge COLUMNS", {.terminal = true, .term = xterm, .columns_variable = "99999999999"}, true, 100},
        {"no size, no COLUMNS", {.terminal = true, .term = xterm}, true, 100},
        {"a size beats COLUMNS", {.terminal = true, .columns = 70, .term = xterm, .columns_variable = "60"}, true, 70},
    };
    for (const Row& row : rows) {
        const Style style = choose_style(row.facts);
        // EXPECT rather than ASSERT, so a wrong colour still lets the width and the later rows be
        // checked.
        EXPECT_EQ(style.colour, row.colour) << row.what;
        EXPECT_EQ(style.width, row.width) << row.what;
    }
}

}  // namespace
}  // namespace yav::argparse
