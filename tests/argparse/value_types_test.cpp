// The value types, each from its one trait: what a word gives, what it is
// refused for and what the refusal says, and the word a value gives back.
// What holds for every type is checked on the list of types itself.
#include "yav/argparse/value_types.hpp"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

struct WordCase {
    ValueType type;
    std::string_view word;
    Refusal refusal;
};

TEST(ValueTypes, RefuseWordsAtTheEdgesOfTheirForm) {
    const std::vector<WordCase> cases{
        {ValueType::u64, "0", Refusal::none},
        {ValueType::u64, "18446744073709551615", Refusal::none},
        {ValueType::u64, "18446744073709551616", Refusal::not_of_type},
        {ValueType::u64, "", Refusal::not_of_type},
        {ValueType::u64, "-1", Refusal::not_of_type},
        {ValueType::u32, "4294967295", Refusal::none},
        {ValueType::u32, "4294967296", Refusal::not_of_type},
        {ValueType::path, "", Refusal::not_of_type},
        {ValueType::path, "\xFF", Refusal::none},
        {ValueType::string, "", Refusal::none},
        {ValueType::boolean, "", Refusal::none},
    };
    for (const WordCase& one : cases) {
        EXPECT_EQ(refusal_of(one.type, one.word), one.refusal) << type_name(one.type) << " '" << one.word << "'";
    }
    static_assert(refusal_of(ValueType::u32, "+7") == Refusal::none, "defaults are read by the same rule");
}

// What a refused word should have been, the ranges from the types' limits.
TEST(ValueTypes, SayWhatARefusedWordShouldHaveBeen) {
    EXPECT_EQ(expected_of(ValueType::u64), "expected a whole number from 0 to 18446744073709551615");
    EXPECT_EQ(expected_of(ValueType::u32), "expected a whole number from 0 to 4294967295");
    EXPECT_EQ(expected_of(ValueType::path), "a path must not be empty");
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
        std::visit([&word]<class T>(const T& held) { ValueTrait<*value_type_holding<T>>::append(word, held); }, value);
        EXPECT_EQ(word, one.word) << type_name(one.type);
    }
    std::string plus;
    ValueTrait<ValueType::u64>::append(plus, std::get<std::uint64_t>(read_value(ValueType::u64, "+42")));
    EXPECT_EQ(plus, "42");
}

// Every type of the list: its sample word is taken, read as its own
// alternative of Value and given back as a word that reads to the same value
// (command_line relies on it; the word may be another spelling, as "+7" gives
// "7"); a type that refuses the empty word says what it expects; names are
// distinct.
TEST(ValueTypes, EveryTypeOfTheListKeepsItsTraitsPromises) {
    static_assert(std::variant_size_v<Value> == all_value_types.size());
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all_value_types.size(); ++i) {
        const ValueType type = all_value_types[i];
        EXPECT_FALSE(type_name(type).empty());
        EXPECT_TRUE(names.insert(type_name(type)).second) << type_name(type);
        const std::string_view sample = sample_word(type);
        EXPECT_EQ(refusal_of(type, sample), Refusal::none) << type_name(type);
        const Value value = read_value(type, sample);
        EXPECT_EQ(value.index(), i) << type_name(type);
        std::string word;
        std::visit([&word]<class T>(const T& held) { ValueTrait<*value_type_holding<T>>::append(word, held); }, value);
        EXPECT_EQ(refusal_of(type, word), Refusal::none) << type_name(type) << ": " << word;
        EXPECT_EQ(read_value(type, word), value) << type_name(type) << ": " << word;
        if (refusal_of(type, "") != Refusal::none) {
            EXPECT_FALSE(expected_of(type).empty()) << type_name(type);
        }
    }
}

TEST(ValueTypes, KnowTheTypeThatHoldsEach) {
    EXPECT_EQ(value_type_holding<bool>, ValueType::boolean);
    EXPECT_EQ(value_type_holding<std::string>, ValueType::string);
    EXPECT_EQ(value_type_holding<std::uint64_t>, ValueType::u64);
    EXPECT_EQ(value_type_holding<std::uint32_t>, ValueType::u32);
    EXPECT_EQ(value_type_holding<Path>, ValueType::path);
    EXPECT_EQ(value_type_holding<int>, std::nullopt);
    EXPECT_EQ(value_type_holding<std::string_view>, std::nullopt);
    EXPECT_TRUE(takes_any_bytes(ValueType::path));
    EXPECT_FALSE(takes_any_bytes(ValueType::string));
    EXPECT_TRUE(names_a_file(ValueType::path));
    EXPECT_FALSE(names_a_file(ValueType::string));
}

}  // namespace
}  // namespace yav::argparse
