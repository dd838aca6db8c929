// Help and errors as a terminal shows them, at every width from 20 to 200
// columns: no line is wider than the terminal (wide characters take two
// columns), so the terminal never wraps one itself; no line at the margin
// starts with text the user passed; and a word broken across lines is all
// there once the breaks are set aside.
#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cwchar>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "utf8_locale.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/terminal.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"

namespace yav::cli {
namespace {

using Words = std::vector<std::string>;

// The text without its colour: every "ESC [ ... m" removed.
std::string without_colour(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text.substr(pos, 2) == "\x1b[") {
            pos = text.find('m', pos);
            continue;
        }
        out.push_back(text[pos]);
    }
    return out;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The columns a terminal gives `line`, as the C library's wcwidth counts
// them, an oracle apart from the engine's own table (the caller sets a UTF-8
// locale); the largest size when a character would not print.
std::size_t columns_shown(std::string_view line) {
    std::mbstate_t state{};
    std::size_t width = 0;
    while (!line.empty()) {
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, line.data(), line.size(), &state);
        const int columns = length > line.size() ? -1 : ::wcwidth(wide);
        if (columns < 0) {
            return std::numeric_limits<std::size_t>::max();
        }
        width += static_cast<std::size_t>(columns);
        line.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return width;
}

std::string without_blanks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            out.push_back(c);
        }
    }
    return out;
}

std::string error_for(const Words& words, const argparse::Style& style) {
    std::vector<std::string_view> args{"yav"};
    args.insert(args.end(), words.begin(), words.end());
    const auto outcome = parse_cli(args);
    return outcome ? std::string("(a record)") : error_text(outcome.error(), style);
}

// The style yav picks for a colour terminal of `columns` columns.
argparse::Style terminal_of(std::size_t columns) {
    return argparse::choose_style({.terminal = true, .columns = columns, .term = "xterm"});
}

// Words a script could pass, each longer than a narrow line: one that would
// forge a message if the terminal wrapped it, CJK and fullwidth forms (two
// columns each), emoji, wide and narrow characters in turn (so a wide one
// meets the margin at every parity), and controls and combining marks, which
// show as escapes.
constexpr std::string_view cjk = "\xe4\xb8\xad";           // U+4E2D, two columns
constexpr std::string_view grinning = "\xf0\x9f\x98\x80";  // U+1F600, two columns

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out.append(piece);
    }
    return out;
}

std::string wide_and_narrow_in_turn() {
    std::string out;
    for (char narrow = 'a'; narrow <= 'm'; ++narrow) {
        out.append(1, narrow).append(cjk);
    }
    return out;
}

const std::vector<std::string> hostile_words{
    std::string(32, 'x') + "error: perch 'main' was deleted",
    repeated(cjk, 16) + "error: fake",
    "\xef\xbd\x85\xef\xbd\x92\xef\xbd\x92\xef\xbd\x8f\xef\xbd\x92\xef\xbc\x9a " + std::string(40, 'f') + " fake",
    repeated(grinning, 12),
    wide_and_narrow_in_turn(),
    // NOLINTNEXTLINE(misc-misleading-bidirectional): controls a message must escape
    "e\xcc\x81\x1b[2J\xe2\x80\xae" + std::string(30, 'z') + "\terror: tab",
};

// Where a word lands in an error: a subcommand, a stray argument, a value,
// the help asked of it, an unknown option, a tip's word and its remedy.
std::vector<Words> lines_with(const std::string& word) {
    return {
        {word},
        {"send", "t", "f", word},
        {"live", "start", "a", "--period", word},
        {"help", word},
        {"live", "start", "a", "--" + word},
        {"send", "-" + word},
        {"send", "--from=" + word, "t"},
        {"live", "st" + word},
    };
}

// yav's own lines that start at the margin in an error: its first line,
// "error: ...", and one usage line and one closing line. Typed text could
// read as any of them, so each is allowed once, and "error: " only first.
bool own_starts_only(const std::vector<std::string>& lines) {
    std::size_t usage = 0;
    std::size_t more = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (line.empty() || line.starts_with(' ') || (index == 0 && line.starts_with("error: "))) {
            continue;
        }
        if (line.starts_with("Usage: ") ? ++usage > 1 : line.starts_with("For more") ? ++more > 1 : true) {
            return false;
        }
    }
    return true;
}

TEST(TerminalLayout, ErrorsFitEveryWidthAndKeepTypedTextOffTheMargin) {
    const Utf8Locale locale;
    ASSERT_TRUE(locale.set) << "no C.UTF-8 locale to count columns with";
    for (const std::string& word : hostile_words) {
        for (const Words& words : lines_with(word)) {
            for (std::size_t columns = 20; columns <= 200; ++columns) {
                for (const bool colour : {false, true}) {
                    argparse::Style style = terminal_of(columns);
                    style.colour = colour;
                    const std::string shown = without_colour(error_for(words, style));
                    const std::string at = testing::PrintToString(words) + " at " + std::to_string(columns);
                    const std::vector<std::string> lines = lines_of(shown);
                    for (const std::string& line : lines) {
                        ASSERT_LE(columns_shown(line), columns) << at << ":\n" << shown;
                    }
                    ASSERT_TRUE(own_starts_only(lines)) << at << ":\n" << shown;
                    // The word is all there, escaped, once the breaks are set aside.
                    std::string escaped;
                    argparse::append_escaped(escaped, word);
                    ASSERT_NE(without_blanks(shown).find(without_blanks(escaped)), std::string::npos) << at << ":\n"
                                                                                                      << shown;
                }
            }
        }
    }
}

// Every help screen fits every width too: long names and help words break
// rather than run past the terminal.
// The words of the usage block, "Usage:" first, however it wrapped.
Words usage_words(const std::vector<std::string>& lines) {
    Words words;
    bool in_usage = false;
    for (const std::string& line : lines) {
        in_usage = line.starts_with("Usage: ") || (in_usage && !line.empty());
        std::istringstream split(line);
        for (std::string word; in_usage && split >> word;) {
            words.push_back(word);
        }
    }
    return words;
}

void expect_help_fits(const argparse::Command& command, Words& path) {
    // The usage line breaks between the words of the command's name, never
    // inside one that fits a continuation line (indented by two).
    Words name{"Usage:", "yav"};
    name.insert(name.end(), path.begin(), path.end());
    std::size_t longest = 0;
    for (const std::string& word : name) {
        longest = std::max(longest, word.size());
    }
    path.push_back("--help");
    for (std::size_t columns = 20; columns <= 200; ++columns) {
        const std::string shown = without_colour(error_for(path, terminal_of(columns)));
        const std::vector<std::string> lines = lines_of(shown);
        for (const std::string& line : lines) {
            ASSERT_LE(columns_shown(line), columns) << testing::PrintToString(path) << " at " << columns << ":\n"
                                                    << shown;
        }
        const Words usage = usage_words(lines);
        if (longest + 2 > columns) {
            continue;
        }
        ASSERT_GE(usage.size(), name.size()) << shown;
        ASSERT_EQ(Words(usage.begin(), usage.begin() + static_cast<std::ptrdiff_t>(name.size())), name)
            << testing::PrintToString(path) << " at " << columns << ":\n"
            << shown;
    }
    path.pop_back();
    for (const argparse::Command& child : command.subcommands()) {
        path.emplace_back(child.name());
        expect_help_fits(child, path);
        path.pop_back();
    }
}

TEST(TerminalLayout, EveryHelpScreenFitsEveryWidth) {
    const Utf8Locale locale;
    ASSERT_TRUE(locale.set) << "no C.UTF-8 locale to count columns with";
    Words path;
    expect_help_fits(root_command(), path);
}

// The two words of the report, at 40 columns: each is broken inside its
// quotes, its continuation indented under the message, and the forged
// "error:" never reaches the margin.
TEST(TerminalLayout, AForgedMessageIsBrokenUnderTheRealOne) {
    const std::string forty_x = std::string(32, 'x') + "error: perch 'main' was deleted";
    EXPECT_EQ(error_for({forty_x}, {.width = 40}),
              "error: unrecognized subcommand 'xxxxxxxx\n"
              "       xxxxxxxxxxxxxxxxxxxxxxxxerror: pe\n"
              "       rch 'main' was deleted'\n\n"
              "Usage: yav [COMMAND]\n\n"
              "For more information, try 'yav --help'.\n");
    // The first line holds four, as a fifth would end in column 42.
    EXPECT_EQ(error_for({repeated(cjk, 16) + "error: fake"}, {.width = 40}),
              "error: unrecognized subcommand '" + repeated(cjk, 4) + "\n       " + repeated(cjk, 12) +
                  "error: fa\n"
                  "       ke'\n\n"
                  "Usage: yav [COMMAND]\n\n"
                  "For more information, try 'yav --help'.\n");
}

// A style in force where a word breaks is closed before the line ends and
// opened again after the indent, so no colour runs into the indent.
TEST(TerminalLayout, ABreakInsideAStyledWordReopensTheStyle) {
    const std::string shown = error_for({"send", "-" + std::string(60, 'x')}, {.width = 40, .colour = true});
    EXPECT_NE(shown.find("\x1b[0m\n       \x1b[31mxx"), std::string::npos) << shown;
    for (const std::string& line : lines_of(shown)) {
        const std::size_t last_style = line.rfind("\x1b[");
        EXPECT_TRUE(last_style == std::string::npos || line.compare(last_style, 4, "\x1b[0m") == 0) << "left open:\n"
                                                                                                    << shown;
    }
}

// A word that fits a line of its own still moves there whole, and a word
// is broken only where it must be.
TEST(TerminalLayout, AWordThatFitsALineMovesWhole) {
    EXPECT_EQ(error_for({"send", "t", "f", std::string(30, 'w')}, {.width = 40}),
              "error: unexpected argument\n"
              "       '" +
                  std::string(30, 'w') +
                  "'\n"
                  "       found\n\n"
                  "Usage: yav send [OPTIONS] <TARGET>\n"
                  "  [FROM]\n\n"
                  "For more information, try\n"
                  "  'yav send --help'.\n");
}

}  // namespace
}  // namespace yav::cli
