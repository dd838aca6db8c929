#include "argparse/suggest.hpp"

#include <array>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace argparse {
namespace {

struct Suggestion {
    std::string_view typed;
    std::vector<std::string_view> expected;
};

class ClosestMatch : public testing::TestWithParam<Suggestion> {};

constexpr std::array<std::string_view, 6> candidates{"setup", "stop", "send", "list", "live", "doctor"};

TEST_P(ClosestMatch, OffersOnlyWhatIsNear) {
    EXPECT_EQ(closest_matches(GetParam().typed, candidates), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Words, ClosestMatch,
                         testing::Values(Suggestion{"stup", {"setup"}}, Suggestion{"stp", {"stop"}},
                                         Suggestion{"sned", {"send"}}, Suggestion{"lsit", {"list"}},
                                         Suggestion{"doctr", {"doctor"}}, Suggestion{"li", {"list", "live"}},
                                         Suggestion{"setup", {"stop"}}, Suggestion{"foobar", {}}, Suggestion{"", {}},
                                         Suggestion{"x", {}}, Suggestion{"-", {}}, Suggestion{"zzzzzz", {}}));

TEST(JaroSimilarity, KnownValues) {
    EXPECT_DOUBLE_EQ(jaro_similarity("same", "same"), 1.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("abc", "xyz"), 0.0);
    EXPECT_NEAR(jaro_similarity("martha", "marhta"), 0.944, 0.001);
    EXPECT_NEAR(jaro_similarity("dixon", "dicksonx"), 0.767, 0.001);
    EXPECT_DOUBLE_EQ(jaro_similarity("", ""), 1.0);
    EXPECT_DOUBLE_EQ(jaro_similarity("a", ""), 0.0);
}

}  // namespace
}  // namespace argparse
