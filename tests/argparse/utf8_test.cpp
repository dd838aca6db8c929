#include "yav/argparse/utf8.hpp"

#include <string>

#include <gtest/gtest.h>

namespace yav::argparse::utf8 {
namespace {

TEST(Utf8, AcceptsWellFormedText) {
    for (const std::string text :
         {"", "plain", "caf\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(is_valid(text)) << text;
    }
}

TEST(Utf8, RejectsMalformedText) {
    const std::string cases[] = {
        "\xFF",              // never a lead byte
        "\x80",              // a lone continuation
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "ok\xE2\x80",        // cut short at the end
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(is_valid(text)) << testing::PrintToString(text);
    }
}

// The smallest and largest code point of each encoded length, decoded to
// themselves, and each one's overlong twin (the same value one byte longer)
// refused; the surrogate range and the end of Unicode, with their neighbours.
TEST(Utf8, EndpointsOfEachLength) {
    struct Row {
        std::string text;
        char32_t code_point;  // when valid
        bool valid;
    };
    const Row rows[] = {
        {std::string(1, '\0'), 0x0000, true},
        {"\x7F", 0x007F, true},
        {"\xC0\x80", 0, false},  // U+0000 overlong
        {"\xC1\xBF", 0, false},  // U+007F overlong
        {"\xC2\x80", 0x0080, true},
        {"\xDF\xBF", 0x07FF, true},
        {"\xE0\x82\x80", 0, false},  // U+0080 overlong
        {"\xE0\x9F\xBF", 0, false},  // U+07FF overlong
        {"\xE0\xA0\x80", 0x0800, true},
        {"\xED\x9F\xBF", 0xD7FF, true},
        {"\xED\xA0\x80", 0, false},  // U+D800, the first surrogate
        {"\xED\xBF\xBF", 0, false},  // U+DFFF, the last
        {"\xEE\x80\x80", 0xE000, true},
        {"\xEF\xBF\xBF", 0xFFFF, true},
        {"\xF0\x80\xA0\x80", 0, false},  // U+0800 overlong
        {"\xF0\x8F\xBF\xBF", 0, false},  // U+FFFF overlong
        {"\xF0\x90\x80\x80", 0x10000, true},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, true},
        {"\xF4\x90\x80\x80", 0, false},  // U+110000
        {"\xF5\x80\x80\x80", 0, false},  // a lead byte past the end
    };
    for (const Row& row : rows) {
        const Step step = decode(row.text, 0);
        EXPECT_EQ(is_valid(row.text), row.valid) << testing::PrintToString(row.text);
        EXPECT_EQ(step.valid, row.valid) << testing::PrintToString(row.text);
        if (row.valid) {
            EXPECT_EQ(step.code_point, row.code_point) << testing::PrintToString(row.text);
            EXPECT_EQ(step.length, row.text.size()) << testing::PrintToString(row.text);
        } else {
            EXPECT_EQ(step.length, 1U) << "an invalid sequence is refused a byte at a time";
        }
    }
}

}  // namespace
}  // namespace yav::argparse::utf8
