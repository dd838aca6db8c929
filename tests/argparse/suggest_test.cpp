#include "yav/argparse/suggest.hpp"

#include <array>
#include <ostream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

struct Typo {
    std::string_view typed;
    std::vector<std::string_view> expected;
};

void PrintTo(const Typo& typo, std::ostream* out) {
    *out << testing::PrintToString(typo.typed);
}

class ClosestMatch : public testing::TestWithParam<Typo> {};

constexpr std::array<std::string_view, 6> candidates{"setup", "stop", "send", "list", "live", "doctor"};

TEST_P(ClosestMatch, OffersOnlyWhatIsNear) {
    EXPECT_EQ(closest_matches(GetParam().typed, candidates), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Words, ClosestMatch,
                         testing::Values(Typo{"stup", {"setup"}}, Typo{"stp", {"stop"}}, Typo{"sned", {"send"}},
                                         Typo{"lsit", {"list"}}, Typo{"doctr", {"doctor"}},
                                         Typo{"li", {"list", "live"}}, Typo{"setup", {"stop"}}, Typo{"foobar", {}},
                                         Typo{"", {}}, Typo{"x", {}}, Typo{"-", {}}, Typo{"zzzzzz", {}}));

TEST(JaroSimilarity, KnownValues) {
    EXPECT_DOUBLE_EQ(jaro_similarity("same", "same"), 1.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("abc", "xyz"), 0.0);
    EXPECT_NEAR(jaro_similarity("martha", "marhta"), 0.944, 0.001);
    EXPECT_NEAR(jaro_similarity("dixon", "dicksonx"), 0.767, 0.001);
    EXPECT_DOUBLE_EQ(jaro_similarity("", ""), 1.0);
    // One word empty: nothing matches, whichever it is and however long the other.
    EXPECT_DOUBLE_EQ(jaro_similarity("a", ""), 0.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("", "a"), 0.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("", "abcd"), 0.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("abcd", ""), 0.0);
}

// Letters match only within a window of half the longer word, less one: none
// for words of two or three letters, one from four on. So two swapped letters
// of a short word match nothing, and of a longer word still count.
TEST(JaroSimilarity, WindowAtItsEdges) {
    EXPECT_DOUBLE_EQ(jaro_similarity("ab", "ba"), 0.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("ab", "b"), 0.0);
    EXPECT_NEAR(jaro_similarity("ab", "ax"), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(jaro_similarity("abc", "bac"), 5.0 / 9.0, 1e-12);
    EXPECT_NEAR(jaro_similarity("abcd", "bacd"), 11.0 / 12.0, 1e-12);
    EXPECT_NEAR(jaro_similarity("abcd", "badc"), 5.0 / 6.0, 1e-12);
}

TEST(ClosestMatches, TwoLetterWordsSwappedAreNotTypos) {
    constexpr std::array<std::string_view, 2> names{"st", "stop"};
    EXPECT_EQ(closest_matches("ts", names), std::vector<std::string_view>{});
}

}  // namespace
}  // namespace yav::argparse
