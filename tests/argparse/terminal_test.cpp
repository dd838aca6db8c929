#include "argparse/terminal.hpp"

#include <gtest/gtest.h>

namespace argparse {
namespace {

// Colour and width by the usual conventions, one environment a row.
TEST(ChooseStyle, FollowsTheConventions) {
    struct Row {
        const char* what;
        OutputFacts facts;
        bool colour;
        std::size_t width;
    };
    const auto terminal = [](std::size_t columns) {
        OutputFacts facts;
        facts.terminal = true;
        facts.columns = columns;
        return facts;
    };
    const auto with = [](OutputFacts facts, auto setter) {
        setter(facts);
        return facts;
    };
    const Row rows[] = {
        {"a terminal", terminal(80), true, 80},
        {"a pipe", OutputFacts{}, false, 100},
        {"a pipe ignores COLUMNS", with(OutputFacts{}, [](OutputFacts& f) { f.columns_variable = "50"; }), false, 100},
        {"NO_COLOR", with(terminal(80), [](OutputFacts& f) { f.no_color = "1"; }), false, 80},
        {"empty NO_COLOR", with(terminal(80), [](OutputFacts& f) { f.no_color = ""; }), true, 80},
        {"NO_COLOR beats CLICOLOR_FORCE",
         with(terminal(80),
              [](OutputFacts& f) {
                  f.no_color = "1";
                  f.clicolor_force = "1";
              }),
         false, 80},
        {"CLICOLOR_FORCE into a pipe", with(OutputFacts{}, [](OutputFacts& f) { f.clicolor_force = "1"; }), true, 100},
        {"CLICOLOR_FORCE=0", with(OutputFacts{}, [](OutputFacts& f) { f.clicolor_force = "0"; }), false, 100},
        {"empty CLICOLOR_FORCE", with(OutputFacts{}, [](OutputFacts& f) { f.clicolor_force = ""; }), false, 100},
        {"CLICOLOR=0", with(terminal(80), [](OutputFacts& f) { f.clicolor = "0"; }), false, 80},
        {"CLICOLOR=1", with(terminal(80), [](OutputFacts& f) { f.clicolor = "1"; }), true, 80},
        {"CLICOLOR=0 under CLICOLOR_FORCE",
         with(terminal(80),
              [](OutputFacts& f) {
                  f.clicolor = "0";
                  f.clicolor_force = "1";
              }),
         true, 80},
        {"TERM=dumb", with(terminal(80), [](OutputFacts& f) { f.term = "dumb"; }), false, 80},
        {"TERM=xterm", with(terminal(80), [](OutputFacts& f) { f.term = "xterm"; }), true, 80},
        {"a narrow terminal", terminal(45), true, 45},
        {"narrower than the least", terminal(12), true, narrowest_width},
        {"no size, COLUMNS", with(terminal(0), [](OutputFacts& f) { f.columns_variable = "60"; }), true, 60},
        {"no size, bad COLUMNS", with(terminal(0), [](OutputFacts& f) { f.columns_variable = "60x"; }), true, 100},
        {"no size, huge COLUMNS", with(terminal(0), [](OutputFacts& f) { f.columns_variable = "99999999999"; }), true,
         100},
        {"no size, no COLUMNS", terminal(0), true, 100},
        {"a size beats COLUMNS", with(terminal(70), [](OutputFacts& f) { f.columns_variable = "60"; }), true, 70},
    };
    for (const Row& row : rows) {
        const Style style = choose_style(row.facts);
        EXPECT_EQ(style.colour, row.colour) << row.what;
        EXPECT_EQ(style.width, row.width) << row.what;
    }
}

}  // namespace
}  // namespace argparse
