// How a fish line up to the cursor is read into the words fish will pass.
// Generated lines are held to a real fish by fish_line_test.py; these are
// the cases it cannot make: line breaks, redirections, comments, the ends
// of each escape's range.
#include "yav/argparse/fish_line.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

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
        {"yav a)b c", {"yav", "a)b", "c"}, "c"},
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
        {R"(\xg)", R"(\xg)"},
        // Octal: up to three digits, to \177.
        {R"(\0101\18\177)",
         "\x08"
         "1\x01"
         "8\x7f"},
        {R"(\200)", R"(\200)"},
        // \u: up to four hex digits; \U: up to eight, to U+10FFFF; no surrogate.
        {R"(\u41\u00e9\uFFFF\U1F600\U10FFFF)", "A\xc3\xa9\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {R"(\U110000)", R"(\U110000)"},
        {R"(\uD800x)", R"(\uD800x)"},
        {R"(\ug)", R"(\ug)"},
        // \c: the control key with a letter (or one of @ to `'s neighbours).
        {R"(\cA\ca\cz\c[\c`)", "\x01\x01\x1a\x1b "},
        {R"(\c@)", R"(\c@)"},
        {R"(\c)", R"(\c)"},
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
