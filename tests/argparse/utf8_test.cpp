#include "argparse/utf8.hpp"

#include <string>

#include <gtest/gtest.h>

namespace argparse::utf8 {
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

}  // namespace
}  // namespace argparse::utf8
