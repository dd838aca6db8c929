#include "yav/argparse/utf8.hpp"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <string>

#include <gtest/gtest.h>

#include "utf8_locale.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/width_ranges.hpp"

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

// The columns a terminal gives each code point, at the edges of the width
// table: the first and last code point of wide ranges and their neighbours,
// combining marks, CJK, fullwidth forms and emoji, and the controls.
TEST(Utf8, ColumnsAtTheEdgesOfTheWidthTable) {
    struct Row {
        char32_t code_point;
        std::size_t columns;
        const char* what;
    };
    const Row rows[] = {
        {0x0000, 0, "NUL, a control"},
        {0x001F, 0, "the last C0 control"},
        {0x0020, 1, "space"},
        {0x007E, 1, "the last printable ASCII"},
        {0x007F, 0, "DEL"},
        {0x009F, 0, "the last C1 control"},
        {0x00A0, 1, "no-break space"},
        {0x00AD, 2, "soft hyphen, which terminals draw, and of ambiguous width"},
        {0x02FF, 1, "before the combining diacritics"},
        {0x0300, 0, "combining grave accent, the first combining mark"},
        {0x0301, 0, "combining acute accent"},
        {0x036F, 0, "the last combining diacritic"},
        {0x0370, 1, "after them"},
        {0x10FF, 1, "before the Hangul leading consonants"},
        {0x1100, 2, "the first wide code point"},
        {0x115F, 2, "the last of its range, the Hangul filler"},
        {0x1160, 0, "a Hangul medial vowel, which joins the syllable before it"},
        {0x11FF, 0, "the last Hangul final consonant"},
        {0x200B, 0, "zero-width space"},
        {0x200D, 0, "zero-width joiner"},
        {0x2319, 1, "before the watch"},
        {0x231A, 2, "watch, an emoji"},
        {0x231B, 2, "hourglass, the last of its range"},
        {0x231C, 1, "after it"},
        {0x3029, 2, "before the ideographic tone marks"},
        {0x302A, 0, "an ideographic tone mark: combining, inside a wide block"},
        {0x302D, 0, "the last tone mark"},
        {0x302E, 2, "after them, wide again"},
        {0x4E00, 2, "the first CJK unified ideograph"},
        {0x9FFF, 2, "the last of the block"},
        {0xABFF, 1, "before the Hangul syllables"},
        {0xAC00, 2, "the first Hangul syllable"},
        {0xD7A3, 2, "the last Hangul syllable"},
        {0xD7A4, 1, "after them"},
        {0xFE0F, 0, "variation selector 16"},
        {0xFF00, 1, "before the fullwidth forms"},
        {0xFF01, 2, "fullwidth exclamation mark, the first fullwidth form"},
        {0xFF21, 2, "fullwidth A"},
        {0xFF60, 2, "fullwidth right white parenthesis, the last of the range"},
        {0xFF61, 1, "halfwidth ideographic full stop"},
        {0x1F5FF, 2, "moyai, before the emoticons"},
        {0x1F600, 2, "grinning face"},
        {0x1F64F, 2, "the last emoticon"},
        {0x1F6D8, 2, "landslide, new in Unicode 17"},
        {0x1F3FB, 2, "an emoji skin tone modifier"},
        {0x1FFFF, 1, "before the second ideographic plane"},
        {0x20000, 2, "its first code point"},
        {0x2FFFD, 2, "its last"},
        {0x2FFFE, 1, "a noncharacter after it"},
        {0x30000, 2, "the third plane's first"},
        {0x3FFFD, 2, "its last"},
        {0x3FFFE, 1, "a noncharacter after it"},
        {0xE0001, 0, "language tag, a format character"},
        {0x10FFFF, 1, "the last code point"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(columns(row.code_point), row.columns)
            << std::hex << "U+" << static_cast<std::uint32_t>(row.code_point) << ": " << row.what;
    }
}

// The tables the lookups search are sorted, their ranges well formed and
// apart, and no code point is both wide and of no width.
TEST(Utf8, WidthTablesAreSortedAndDisjoint) {
    const auto sorted_apart = [](const auto& ranges) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].first > ranges[i].last || ranges[i].first < 0x80 ||
                (i > 0 && ranges[i - 1].last + 1 >= ranges[i].first)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(sorted_apart(unicode::wide_ranges));
    EXPECT_TRUE(sorted_apart(unicode::zero_width_ranges));
    for (const unicode::CodePointRange& wide : unicode::wide_ranges) {
        for (const unicode::CodePointRange& none : unicode::zero_width_ranges) {
            EXPECT_TRUE(wide.last < none.first || none.last < wide.first)
                << std::hex << "U+" << wide.first << " to U+" << wide.last << " and U+" << none.first << " to U+"
                << none.last;
        }
    }
}

// Text a user or a program passes is laid out as it is shown, escaped, in
// the columns counted here; a terminal must never draw it wider, or a line
// yav wrapped would wrap again at the margin. The C library's wcwidth is how
// most terminals count; ambiguous-width characters, which terminals in CJK
// locales draw two columns wide, count two here as well. Every scalar value
// is tried. (With the C library's wcwidth there, on Linux.)
TEST(Utf8, NoCharacterIsCountedNarrowerThanATerminalDrawsIt) {
    const Utf8Locale locale;
    ASSERT_TRUE(locale.set) << "no C.UTF-8 locale to count columns with";
    std::size_t short_counted = 0;
    std::string first_few;
    for (char32_t code_point = 0x20; code_point <= 0x10FFFF; ++code_point) {
        if (code_point >= 0xD800 && code_point <= 0xDFFF) {
            continue;
        }
        std::string shown;
        append_escaped(shown, encode(code_point));
        int drawn = 0;
        std::mbstate_t state{};
        for (std::size_t pos = 0; pos < shown.size();) {
            wchar_t wide = 0;
            const std::size_t length = std::mbrtowc(&wide, shown.data() + pos, shown.size() - pos, &state);
            ASSERT_LE(length, shown.size() - pos) << "U+" << std::hex << static_cast<std::uint32_t>(code_point);
            drawn += std::max(::wcwidth(wide), 0);
            pos += std::max<std::size_t>(length, 1);
        }
        if (display_width(shown) < static_cast<std::size_t>(drawn)) {
            if (++short_counted <= 8) {
                first_few += " U+" + testing::PrintToString(static_cast<std::uint32_t>(code_point));
            }
        }
    }
    EXPECT_EQ(short_counted, 0U) << "counted short, among them (decimal):" << first_few;
}

// Characters of ambiguous East Asian Width (U+00A1, Greek and Cyrillic
// letters, box drawing, the circled numbers on black squares U+3248 to
// U+324F) count two columns, as CJK-locale terminals draw them.
TEST(Utf8, AmbiguousWidthCountsTwo) {
    for (const char32_t code_point :
         {0x00A1U, 0x00D7U, 0x00E9U, 0x03B1U, 0x0416U, 0x2014U, 0x2500U, 0x3248U, 0x324FU}) {
        EXPECT_EQ(columns(code_point), 2U) << "U+" << std::hex << static_cast<std::uint32_t>(code_point);
    }
    // Their neighbours: narrow ones, and the wide ones either side of U+3248 to U+324F.
    for (const char32_t code_point : {0x00A0U, 0x00A2U, 0x00D6U}) {
        EXPECT_EQ(columns(code_point), 1U) << "U+" << std::hex << static_cast<std::uint32_t>(code_point);
    }
    for (const char32_t code_point : {0x3247U, 0x3250U}) {
        EXPECT_EQ(columns(code_point), 2U) << "U+" << std::hex << static_cast<std::uint32_t>(code_point);
    }
}

TEST(Utf8, DisplayWidthSumsTheColumnsOfText) {
    struct Row {
        std::string text;
        std::size_t width;
    };
    const Row rows[] = {
        {"", 0},
        {"plain", 5},
        {"\xE4\xB8\xAD\xE6\x96\x87", 4},                          // two CJK ideographs
        {"e\xCC\x81", 1},                                         // e and a combining acute accent
        {"\xEF\xBD\x86\xEF\xBD\x95\xEF\xBD\x8C\xEF\xBD\x8C", 8},  // "full" in fullwidth forms
        {"\xF0\x9F\x98\x80!", 3},                                 // an emoji and a narrow mark
        {"\x01"
         "a\x06",
         1},  // layout marks are controls: no column
        {"\xFF"
         "ab",
         3},              // an invalid byte counts one
        {"\xE4\xB8", 2},  // a sequence cut short: two invalid bytes
    };
    for (const Row& row : rows) {
        EXPECT_EQ(display_width(row.text), row.width) << testing::PrintToString(row.text);
    }
}

}  // namespace
}  // namespace yav::argparse::utf8
