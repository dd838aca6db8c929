// The value types, each from its one trait: what a word gives, what it is
// refused for and what the refusal says, and the word a value gives back;
// and a type of a program's own, which the engine takes as it takes its own.
#include "yav/argparse/value_types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "trait_promises.hpp"
#include "yav/argparse/checks.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"

namespace yav::argparse {
namespace {

// A type no trait of the engine's holds: a whole number of tenths ("1.5").
struct Tenths {
    std::uint32_t count = 0;
    friend bool operator==(const Tenths&, const Tenths&) = default;
};

}  // namespace

template <>
struct ValueTrait<Tenths> {
    static constexpr std::string_view name = "tenths";
    static constexpr std::string_view sample = "0.1";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    // Digits, a point, one digit.
    static constexpr bool accepts(std::string_view word) {
        if (word.size() < 3 || word[word.size() - 2] != '.' || word.size() > 7) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (i != word.size() - 2 && (word[i] < '0' || word[i] > '9')) {
                return false;
            }
        }
        return true;
    }
    static constexpr std::string_view expected() { return "expected tenths, such as 1.5"; }
    static Tenths read(std::string_view word) {
        std::uint32_t count = 0;
        for (const char c : word) {
            if (c != '.') {
                count = count * 10 + static_cast<std::uint32_t>(c - '0');
            }
        }
        return {count};
    }
    static void append(std::string& out, Tenths value) {
        out.append(std::to_string(value.count / 10)).append(".").append(std::to_string(value.count % 10));
    }
};

namespace {

struct WordCase {
    const ValueType* type;
    std::string_view word;
    Refusal refusal;
};

TEST(ValueTypes, RefuseWordsAtTheEdgesOfTheirForm) {
    const auto* const u64 = &value_type_of<std::uint64_t>;
    const auto* const u32 = &value_type_of<std::uint32_t>;
    const std::vector<WordCase> cases{
        {u64, "0", Refusal::none},
        {u64, "18446744073709551615", Refusal::none},
        {u64, "18446744073709551616", Refusal::not_of_type},
        {u64, "", Refusal::not_of_type},
        {u64, "-1", Refusal::not_of_type},
        {u32, "4294967295", Refusal::none},
        {u32, "4294967296", Refusal::not_of_type},
        {&value_type_of<Path>, "", Refusal::not_of_type},
        {&value_type_of<Path>, "\xFF", Refusal::none},
        {&value_type_of<std::string>, "", Refusal::none},
        {&value_type_of<bool>, "true", Refusal::none},
        {&value_type_of<bool>, "false", Refusal::none},
        {&value_type_of<bool>, "", Refusal::not_of_type},
        {&value_type_of<Tenths>, "1.5", Refusal::none},
        {&value_type_of<Tenths>, "15", Refusal::not_of_type},
    };
    for (const WordCase& one : cases) {
        EXPECT_EQ(refusal_of(*one.type, one.word), one.refusal) << one.type->name << " '" << one.word << "'";
    }
    static_assert(refusal_of(value_type_of<std::uint32_t>, "+7") == Refusal::none,
                  "defaults are read by the same rule");
}

// What a refused word should have been, the ranges from the types' limits.
TEST(ValueTypes, SayWhatARefusedWordShouldHaveBeen) {
    EXPECT_EQ(value_type_of<std::uint64_t>.expected(), "expected a whole number from 0 to 18446744073709551615");
    EXPECT_EQ(value_type_of<std::uint32_t>.expected(), "expected a whole number from 0 to 4294967295");
    EXPECT_EQ(value_type_of<Path>.expected(), "a path must not be empty");
}

// The word a word gives back once read.
template <class T>
std::string read_back(std::string_view word) {
    std::string out;
    ValueTrait<T>::append(out, ValueTrait<T>::read(word));
    return out;
}

// A word read into a value and written back is the same word (less a '+').
TEST(ValueTypes, GiveBackTheWordTheyWereReadFrom) {
    EXPECT_EQ(read_back<std::string>("caf\xC3\xA9 -x"), "caf\xC3\xA9 -x");
    EXPECT_EQ(read_back<std::uint64_t>("18446744073709551615"), "18446744073709551615");
    EXPECT_EQ(read_back<std::uint32_t>("4294967295"), "4294967295");
    EXPECT_EQ(read_back<std::uint32_t>("0"), "0");
    EXPECT_EQ(read_back<std::uint64_t>("+42"), "42");
    EXPECT_EQ(read_back<Path>("a\xFF/b"), "a\xFF/b");
    EXPECT_EQ(read_back<bool>("true"), "true");
    EXPECT_EQ(read_back<bool>("false"), "false");
}

TEST(ValueTypes, EveryTypeKeepsItsTraitsPromises) {
    TraitPromises promises;
    promises.check<bool>();
    promises.check<std::string>();
    promises.check<std::uint64_t>();
    promises.check<std::uint32_t>();
    promises.check<Path>();
    promises.check<Tenths>();
    EXPECT_EQ(promises.checked(), 6U);
}

TEST(ValueTypes, AreTheTypesATraitIsDeclaredFor) {
    static_assert(HasValueTrait<std::uint32_t> && HasValueTrait<Tenths>);
    static_assert(!HasValueTrait<int> && !HasValueTrait<std::string_view> && !HasValueTrait<std::optional<Path>>);
    EXPECT_TRUE(value_type_of<Path>.any_bytes);
    EXPECT_FALSE(value_type_of<std::string>.any_bytes);
    EXPECT_TRUE(value_type_of<Path>.names_a_file);
    EXPECT_FALSE(value_type_of<std::string>.names_a_file);
}

// A program's own type is checked by its trait while the grammar compiles
// and while parsing, its refusal says what the trait expects, and its value
// is taken by its C++ type.
constexpr Arg every = Arg::option("every", "every").with_type<Tenths>().with_value_name("EVERY").with_default("1.0");
constexpr Arg timer_args[] = {every};
constexpr Command timer = Command("timer").about("Waits").args(timer_args);
static_assert(default_parses(every));
constexpr Arg refused_default[] = {Arg::option("every", "every").with_type<Tenths>().with_default("1")};

TEST(ValueTypes, OfAProgramsOwnAreParsedCheckedAndTaken) {
    EXPECT_EQ(argument_fault("timer", refused_default).second.view(), "1: expected tenths, such as 1.5");

    const std::vector<std::string_view> given{"timer", "--every", "2.5"};
    auto parsed = parse(timer, given);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value().take_one<Tenths>(timer.arguments()[0]), Tenths{25});

    const std::vector<std::string_view> left_out{"timer"};
    auto defaulted = parse(timer, left_out);
    ASSERT_TRUE(defaulted);
    EXPECT_EQ(defaulted.value().take_one<Tenths>(timer.arguments()[0]), Tenths{10});

    const std::vector<std::string_view> refused{"timer", "--every=25"};
    const auto outcome = parse(timer, refused);
    ASSERT_FALSE(outcome);
    const std::string shown = render_error(outcome.error(), timer);
    EXPECT_NE(shown.find("invalid value '25' for '--every <EVERY>': expected tenths, such as 1.5"), std::string::npos)
        << shown;
}

}  // namespace
}  // namespace yav::argparse
