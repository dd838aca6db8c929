// How a fish line up to the cursor is read into the words fish will pass.
// Generated lines are held to a real fish by fish_line_test.py; these pin
// each case down, the ends of every range with their neighbours, and what
// it cannot make: line breaks, a comment before one.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "yav/argparse/shells/fish.hpp"

namespace yav::argparse {
namespace {

using Words = std::vector<std::string>;

TEST(ReadFishLine, WordsEndWhereFishEndsThem) {
    const struct {
        std::string_view line;
        Words words;
        std::string_view typed;
    } rows[] = {
        {"", {""}, ""},
        {"yav", {"yav"}, "yav"},
        {"yav ", {"yav", ""}, ""},
        {"  yav\tli", {"yav", "li"}, "li"},
        {"yav a\rb", {"yav", "a", "b"}, "b"},
        // A quote keeps its line breaks and blanks; one still open is read to the end.
        {"yav send 'a\nb' c --d", {"yav", "send", "a\nb", "c", "--d"}, "--d"},
        {"yav \"a b", {"yav", "a b"}, "\"a b"},
        {"yav 'it\\'s", {"yav", "it's"}, "'it\\'s"},
        // An escaped line break goes on with the line, in a word or between words.
        {"yav a\\\nb c", {"yav", "ab", "c"}, "c"},
        {"yav a \\\n--d", {"yav", "a", "--d"}, "--d"},
        {"yav \"a\\\nb\"", {"yav", "ab"}, "\"a\\\nb\""},
        // Brackets hold blanks; a '[' that begins a word holds nothing.
        {"yav (echo a b)c d", {"yav", "(echo a b)c", "d"}, "d"},
        {"yav x[1 2] {a, b} c", {"yav", "x[1 2]", "{a, b}", "c"}, "c"},
        {"yav [a b]", {"yav", "[a", "b]"}, "b]"},
        {"yav {a b", {"yav", "{a b"}, "{a b"},
        {R"x(yav "a$(echo "x y")b" c)x", {"yav", "a$(echo x y)b", "c"}, "c"},
        // A redirection and its target are no words of the command.
        {"yav a >out b", {"yav", "a", "b"}, "b"},
        {"yav a>out b", {"yav", "a", "b"}, "b"},
        {"yav a2>out b", {"yav", "a2", "b"}, "b"},
        {"yav a 2>>err <in &>all >?new >&2 3<&0 b", {"yav", "a", "b"}, "b"},
        {"yav a 12 b", {"yav", "a", "12", "b"}, "b"},
        {"yav a >", {"yav", "a", ""}, ""},
        {"yav a > ou", {"yav", "a", ""}, ""},
        // A comment runs to the line's end; ';', '|' and a bare '&' end no word's text.
        {"yav a #note\nb", {"yav", "a", "b"}, "b"},
        {"yav a#b", {"yav", "a#b"}, "a#b"},
        {"yav a #note", {"yav", "a", ""}, ""},
        {"yav a&b c", {"yav", "a&b", "c"}, "c"},
        {"yav a; b| c", {"yav", "a", "b", "c"}, "c"},
        // A backslash at the cursor escapes nothing yet.
        {"yav a\\", {"yav", "a"}, "a\\"},
        {"yav 'a\\", {"yav", "a"}, "'a\\"},
        {"yav \\", {"yav", ""}, "\\"},
        // A backslash pairs with what follows it, whatever it is, before the
        // word's escapes are read: \c\ is one escape, so the quote after it
        // opens, though the tokenizer took it as escaped.
        {R"(yav send \c\' --deferred ' \c\' y' --d)", {"yav", "send", "\x1c", "--deferred", R"( \c' y)", "--d"}, "--d"},
        {R"(yav \c\'x'y z)", {"yav", "\x1cxy z"}, R"(\c\'x'y z)"},
        {R"(yav \c\ x y)", {"yav", "\x1c x", "y"}, "y"},
        {R"(yav \c\[ x] y)", {"yav", "\x1c[", "x]", "y"}, "y"},
        {R"(yav \c[ x] y)", {"yav", "\x1b x]", "y"}, "y"},
        {R"(yav \c{ x} y)", {"yav", "\x1b x}", "y"}, "y"},
        {R"(yav {\c} x[\c|] y)", {"yav", "{\x1d", "x[\x1c]", "y"}, "y"},
        {R"(yav a\c\)", {"yav", "a\x1c"}, R"(a\c\)"},
        // A redirection right after a word: fish 3.6 has no caret one, nor <?.
        {"yav a&>f b", {"yav", "a", "b"}, "b"},
        {"yav a&>>f a>>f a>&2 a<f a<&0 a>?f b", {"yav", "a", "a", "a", "a", "a", "a", "b"}, "b"},
        {"yav a &>>? f >>& 2 >f >g 2&>f b", {"yav", "a", "b"}, "b"},
        {"yav a^f ^f b", {"yav", "a^f", "^f", "b"}, "b"},
        {"yav a <? b", {"yav", "a", "b"}, "b"},
        {"yav a >&? b", {"yav", "a", "b"}, "b"},
        {"yav a 2&x a&'b' c", {"yav", "a", "2&x", "a&b", "c"}, "c"},
        {"yav a >'f g' b", {"yav", "a", "b"}, "b"},
        // Where a word may begin, fish skips what iswspace() holds; inside one,
        // only ' ', '\t' and '\r' end it.
        {"yav \va \fb c", {"yav", "a", "b", "c"}, "c"},
        {"yav \u3000a \u2028b \u2029c \u1680d \u205fe f", {"yav", "a", "b", "c", "d", "e", "f"}, "f"},
        {"yav \u2000a \u2006b \u2008c \u200ad e", {"yav", "a", "b", "c", "d", "e"}, "e"},
        {"yav a\vb a\u3000b a\u2028b c", {"yav", "a\vb", "a\u3000b", "a\u2028b", "c"}, "c"},
        {"yav a \v", {"yav", "a", ""}, ""},
        {"yav \u0085a \u00a0b \u2007c \u200bd e", {"yav", "\u0085a", "\u00a0b", "\u2007c", "\u200bd", "e"}, "e"},
        // NOLINTBEGIN(misc-misleading-bidirectional): U+202A under test
        {"yav \u167fa \u1681b \u1fffc \u2027d \u202ae \u205ef g",
         {"yav", "\u167fa", "\u1681b", "\u1fffc", "\u2027d", "\u202ae", "\u205ef", "g"},
         "g"},
        // NOLINTEND(misc-misleading-bidirectional)
        {"yav \u2060a \u2fffb \u3001c \bd \x0e_ f", {"yav", "\u2060a", "\u2fffb", "\u3001c", "\bd", "\x0e_", "f"}, "f"},
        // Inside a word, after a blank or '(', escaped or in brackets, a '#'
        // starts a comment that stays in the word.
        {R"(yav a\ #b c)", {"yav", "a #b c"}, R"(a\ #b c)"},
        {"yav x{a #b} c", {"yav", "x{a #b} c"}, "x{a #b} c"},
        {"yav x(a)#b x[#b] c", {"yav", "x(a)#b", "x[#b]", "c"}, "c"},
    };
    for (const auto& row : rows) {
        const FishLine read = read_fish_line(row.line);
        EXPECT_EQ(read.words, row.words) << row.line;
        EXPECT_EQ(read.typed, row.typed) << row.line;
    }
}

TEST(ReadFishLine, QuotesAndEscapesAreRemovedAsFishRemovesThem) {
    const struct {
        std::string_view word;
        std::string value;
    } rows[] = {
        {R"('a\'b\\c\d')", R"(a'b\c\d)"},
        {R"("a\"b\\c\$d\e$f")", R"(a"b\c$d\e$f)"},
        {R"(a\ b\'\"\$\*\?\~\#\(\)\{\}\[\]\<\>\&\|\;\q)", R"(a b'"$*?~#(){}[]<>&|;q)"},
        {R"(a"b"c'd'e)", "abcde"},
        {R"(\a\b\e\f\n\r\t\v)", "\a\b\x1b\f\n\r\t\v"},
        // \x and \X: one or two hex digits, a byte.
        {R"(\x4g\x414\X7f\Xff\xc3\xa9)",
         "\x04g\x41"
         "4\x7f\xff\xc3\xa9"},
        // Octal: up to three digits, to \177.
        {R"(\0101\18\177)",
         "\x08"
         "1\x01"
         "8\x7f"},
        // \u: up to four hex digits; \U: up to eight, to U+10FFFF. A surrogate
        // gives nothing; the neighbours of the ranges fish keeps to itself
        // (U+F600 to U+F6FF, U+FDD0 to U+FDEF) are characters.
        {R"(\u41\u00e9\uFFFF\U1F600\U10FFFF)", "A\xc3\xa9\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {R"(\uD7FF\uD800x\uDFFF\uE000)", "\xed\x9f\xbfx\xee\x80\x80"},
        {R"(\UD800\U0000DFFFx)", "x"},
        {R"(\uF5FF\uF700\uFDCF\uFDF0)", "\xef\x97\xbf\xef\x9c\x80\xef\xb7\x8f\xef\xb7\xb0"},
        // A NUL ends the word, as it ends an argument.
        {R"(a\x00b)", "a"},
        {R"(a\0b)", "a"},
        {R"(a\u0000b)", "a"},
        {R"(\x01b\1)",
         "\x01"
         "b\x01"},
        // \c: the control key with the character after it. A to ` give 1 to
        // 32, a to U+0081 (past DEL) 1 to 33.
        {R"(\cA\c[\c\\c]\c^\c_\c`)", "\x01\x1b\x1c\x1d\x1e\x1f "},
        {"\\ca\\cz\\c~\\c\x7f\\c\u0080\\c\u0081", "\x01\x1a\x1e\x1f !"},
        // Nothing is expanded.
        {R"($HOME ~/x *)", "$HOME"},
    };
    for (const auto& row : rows) {
        const std::string line = "yav " + std::string(row.word) + " next";
        const FishLine read = read_fish_line(line);
        ASSERT_GE(read.words.size(), 3U) << row.word;
        EXPECT_EQ(read.words[1], row.value) << row.word;
    }
}

// fish refuses to run these lines, and completes nothing where it sees
// why; they are read into no words, so nothing is offered.
TEST(ReadFishLine, LinesFishRefusesAreReadIntoNoWords) {
    constexpr std::string_view lines[] = {
        // Escapes past the ends of their ranges.
        R"(yav \c@ x)",
        "yav \\c\u0082 x",
        "yav \\c\u00e9 x",
        R"(yav \c x)",
        R"(yav \c' x)",
        R"(yav x\c)",
        R"(yav \200 x)",
        R"(yav \xg x)",
        R"(yav \X x)",
        R"(yav \ug x)",
        R"(yav \U x)",
        R"(yav \U110000 x)",
        R"(yav \uF600 x)",
        R"(yav \uF6FF x)",
        R"(yav \uFDD0 x)",
        R"(yav \uFDEF x)",
        // Two words back, where fish still asks; in a redirection's target.
        R"(yav \c a b)",
        R"(yav a >\xg b)",
        // \c\ takes the backslash that the tokenizer paired with the next one.
        R"(yav \c\\ x)",
        // After a NUL, which ends the word.
        R"(yav a\x00\c@ x)",
        // A ')' or '}' that closes nothing open, or not the one open.
        "yav a)b c",
        "yav a} c",
        R"(yav x\c} y)",
        "yav (a} b",
        "yav {a) b",
        // A redirection with no word for its target.
        "yav a > >f b",
        "yav a >>>f b",
    };
    for (const std::string_view line : lines) {
        const FishLine read = read_fish_line(line);
        EXPECT_TRUE(read.words.empty()) << line;
        EXPECT_EQ(read.typed, "") << line;
    }
}

// However long the line, one pass reads it, and a word of any length stays whole.
TEST(ReadFishLine, LongLinesAreReadWhole) {
    std::string line = "yav send ";
    for (int index = 0; index < 20000; ++index) {
        line += "xxxx ";
    }
    const FishLine many = read_fish_line(line);
    ASSERT_EQ(many.words.size(), 20003U);
    EXPECT_EQ(many.words[20001], "xxxx");
    EXPECT_EQ(many.words.back(), "");
    const std::string word(200000, 'x');
    const FishLine one = read_fish_line("yav '" + word);
    ASSERT_EQ(one.words.size(), 2U);
    EXPECT_EQ(one.words[1], word);
}

}  // namespace
}  // namespace yav::argparse
