// The value types, each from its one trait: what a word gives, what it is
// refused for, and the word a value gives back.
#include "yav/argparse/value_types.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// Drives the value types through their free functions rather than through a command line. One
// table asks refusal_of for a verdict at the limits of the types; another sends words through
// read_value and back out through ValueTrait's append, so a loss in either direction shows as a
// changed word. The last test pins the lookup from C++ type to ValueType, and the names and order
// of all_value_types. The tests share no state beyond the row type.
struct WordCase {
    ValueType type;
    std::string_view word;
    Refusal refusal;
};

// Both sides of the numeric limits are listed: 18446744073709551615 is 2^64-1 and passes as u64
// while one more is refused, and 4294967295 is 2^32-1 for u32. An empty word is no number and no
// path, yet it passes as a string.
TEST(ValueTypes, RefuseWordsAtTheEdgesOfTheirForm) {
    const std::vector<WordCase> cases{
        {ValueType::u64, "0", Refusal::none},
        {ValueType::u64, "18446744073709551615", Refusal::none},
        {ValueType::u64, "18446744073709551616", Refusal::not_a_whole_number},
        {ValueType::u64, "", Refusal::not_a_whole_number},
        {ValueType::u32, "4294967295", Refusal::none},
        {ValueType::u32, "4294967296", Refusal::not_a_whole_number},
        {ValueType::path, "", Refusal::empty_path},
        {ValueType::path, "\xFF", Refusal::none},
        {ValueType::string, "", Refusal::none},
        {ValueType::boolean, "", Refusal::none},
    };
    for (const WordCase& one : cases) {
        EXPECT_EQ(refusal_of(one.type, one.word), one.refusal) << type_name(one.type) << " '" << one.word << "'";
    }
    // Being a static_assert, this also requires refusal_of to work in a constant expression;
    // losing that breaks the build rather than a test run.
    static_assert(refusal_of(ValueType::u32, "+7") == Refusal::none, "defaults are read by the same rule");
}

// A word read into a value and written back is the same word (less a '+'),
// and a value's index in Value is its type.
TEST(ValueTypes, GiveBackTheWordTheyWereReadFrom) {
    const std::vector<WordCase> cases{
        {ValueType::string, "caf\xC3\xA9 -x", Refusal::none}, {ValueType::u64, "18446744073709551615", Refusal::none},
        {ValueType::u32, "4294967295", Refusal::none},        {ValueType::u32, "0", Refusal::none},
        {ValueType::path, "a\xFF/b", Refusal::none},
    };
    for (const WordCase& one : cases) {
        const Value value = read_value(one.type, one.word);
        EXPECT_EQ(value.index(), static_cast<std::size_t>(one.type)) << type_name(one.type);
        std::string word;
        // value_type_holding<T> is an optional dereferenced as a template argument, so an
        // alternative of Value that no ValueType holds would fail to compile here.
        std::visit([&word]<class T>(const T& held) { ValueTrait<*value_type_holding<T>>::append(word, held); }, value);
        EXPECT_EQ(word, one.word) << type_name(one.type);
    }
    std::string plus;
    // The sign is lost on reading, since the value held is the number 42, so this word cannot sit
    // in the table that expects its input back.
    ValueTrait<ValueType::u64>::append(plus, std::get<std::uint64_t>(read_value(ValueType::u64, "+42")));
    EXPECT_EQ(plus, "42");
}

TEST(ValueTypes, KnowTheTypeThatHoldsEach) {
    EXPECT_EQ(value_type_holding<bool>, ValueType::boolean);
    EXPECT_EQ(value_type_holding<std::string>, ValueType::string);
    EXPECT_EQ(value_type_holding<std::uint64_t>, ValueType::u64);
    EXPECT_EQ(value_type_holding<std::uint32_t>, ValueType::u32);
    EXPECT_EQ(value_type_holding<Path>, ValueType::path);
    EXPECT_EQ(value_type_holding<int>, std::nullopt);
    EXPECT_EQ(value_type_holding<std::string_view>, std::nullopt);
    std::vector<std::string_view> names;
    names.reserve(all_value_types.size());
    for (const ValueType type : all_value_types) {
        names.push_back(type_name(type));
    }
    // Vector equality pins the order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string_view>{"boolean", "string", "u64", "u32", "path"}));
    EXPECT_TRUE(takes_any_bytes(ValueType::path));
    EXPECT_FALSE(takes_any_bytes(ValueType::string));
}

}  // namespace
}  // namespace yav::argparse
