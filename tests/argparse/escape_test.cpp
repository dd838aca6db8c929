#include "yav/argparse/escape.hpp"

#include <span>
#include <string>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

struct EscapeCase {
    const char* what;
    std::string text;
    std::string escaped;
};

void expect_escaped(std::span<const EscapeCase> cases) {
    for (const EscapeCase& row : cases) {
        std::string out;
        append_escaped(out, row.text);
        EXPECT_EQ(out, row.escaped) << row.what;
    }
}

// One row for each class of character the escaping treats differently.
TEST(Escape, EachClassOfCharacter) {
    const EscapeCase cases[] = {
        {"plain ASCII", "send-1 x", "send-1 x"},
        {"empty", "", ""},
        {"backslash", "a\\b", "a\\\\b"},
        {"double quote", "a\"b", "a\\\"b"},
        {"single quote stays", "it's", "it's"},
        {"named controls", std::string("\t\r\n\0", 4), R"(\t\r\n\0)"},
        {"other C0 control (ESC)", "\x1b[31m", "\\u{1b}[31m"},
        {"DEL", "\x7f", "\\u{7f}"},
        {"C1 control CSI",
         "\xC2\x9B"
         "31m",
         "\\u{9b}31m"},
        {"bidi override",
         "\xE2\x80\xAE"  // NOLINT(misc-misleading-bidirectional): the override under test
         "abc",
         "\\u{202e}abc"},
        {"bidi isolate", "\xE2\x81\xA6", "\\u{2066}"},  // NOLINT(misc-misleading-bidirectional)
        {"grapheme extender", "e\xCC\x81", "e\\u{301}"},
        {"no-break space", "\xC2\xA0", "\\u{a0}"},
        {"letters outside ASCII stay", "\xC3\xA9\xE6\x97\xA5", "\xC3\xA9\xE6\x97\xA5"},
        {"invalid byte", "a\xFF", "a\\xff"},
        {"cut-short sequence", "\xC3", "\\xc3"},
        {"surrogate", "\xED\xA0\x80", R"(\xed\xa0\x80)"},
    };
    expect_escaped(cases);
}

// The edges of the ranges escaping treats alike: the end of ASCII and the
// C1 controls, and one range of the generated table (U+0A5F..U+0A65, between
// a Gurmukhi letter and a Gurmukhi digit), each with its neighbours.
TEST(Escape, EdgesOfEachRange) {
    const EscapeCase cases[] = {
        {"U+007E, the last printable ASCII", "~", "~"},
        {"U+007F DEL", "\x7F", "\\u{7f}"},
        {"U+0080, the first C1 control", "\xC2\x80", "\\u{80}"},
        {"U+009F, the last C1 control", "\xC2\x9F", "\\u{9f}"},
        {"U+00A0 no-break space", "\xC2\xA0", "\\u{a0}"},
        {"U+00A1, printable", "\xC2\xA1", "\xC2\xA1"},
        {"U+0A5E Gurmukhi letter fa", "\xE0\xA9\x9E", "\xE0\xA9\x9E"},
        {"U+0A5F unassigned", "\xE0\xA9\x9F", "\\u{a5f}"},
        {"U+0A65 unassigned", "\xE0\xA9\xA5", "\\u{a65}"},
        {"U+0A66 Gurmukhi digit zero", "\xE0\xA9\xA6", "\xE0\xA9\xA6"},
        {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", "\\u{10ffff}"},
        {"ASCII run, then U+0080", "abc\xC2\x80", "abc\\u{80}"},
    };
    expect_escaped(cases);
}

// What the user typed can always be told apart: a literal "\u{1b}" is not an
// escape character, and a typed backslash is not an escape.
TEST(Escape, TypedEscapesDifferFromRealOnes) {
    EXPECT_NE(quoted("\\u{1b}"), quoted("\x1b"));
    EXPECT_EQ(quoted("\\u{1b}"), "'\\\\u{1b}'");
    EXPECT_EQ(quoted("\\x"), "'\\\\x'");
    EXPECT_NE(quoted("\\xff"), quoted("\xff"));
}

}  // namespace
}  // namespace yav::argparse
