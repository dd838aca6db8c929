// A Result behaves as std::expected does, and reaching for the value of an
// error throws an exception that carries the error and shows it.
#include "yav/argparse/result.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "yav/argparse/command.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"

namespace yav::argparse {
namespace {

// The option takes a value, so a line that ends at `--note` fails with value_required, which the
// parse error test relies on.
constexpr std::array note_args{Arg::option("note", "note").with_value_name("NOTE")};
constexpr Command tool = Command("tool").about("A tool").args(note_args);

Result<ParseResult> parse_words(std::initializer_list<std::string_view> words) {
    return parse(tool, std::span<const std::string_view>(words.begin(), words.size()));
}

// The Error converts to a Result holding no string. Each call returns a fresh temporary, so the
// tests can also reach the accessors through an rvalue.
Result<std::string> failed() {
    const Command* const path[] = {&tool};
    return Error::unknown_argument(CommandPath(path), "--nope");
}

TEST(Result, AValueIsReachedByEveryAccessor) {
    Result<std::string> held = std::string("kept");
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(static_cast<bool>(held));
    EXPECT_EQ(held.value(), "kept");
    EXPECT_EQ(*held, "kept");
    EXPECT_EQ(held->size(), 4U);
    EXPECT_EQ(held.value_or("other"), "kept");
    // The wrong side throws the variant's own exception here, not BadResultAccess, which is kept
    // for reaching the value of an error.
    EXPECT_THROW(static_cast<void>(held.error()), std::bad_variant_access);
    // This comes last because moving from `held` may leave its string empty.
    EXPECT_EQ(std::move(held).value_or("other"), "kept");
}

TEST(Result, AnErrorIsThrownWithItsTextByEveryAccessorOfTheValue) {
    const Result<std::string> outcome = failed();
    ASSERT_FALSE(outcome.has_value());
    EXPECT_FALSE(static_cast<bool>(outcome));
    EXPECT_EQ(outcome.error().kind, ErrorKind::unknown_argument);
    EXPECT_EQ(outcome.value_or("fallback"), "fallback");
    EXPECT_EQ(failed().value_or("fallback"), "fallback");

    // The text is checked for its prefix and the quoted word first, so that the comparisons below
    // cannot pass on two equally empty strings.
    const std::string expected = render_error(outcome.error(), tool);
    ASSERT_TRUE(expected.starts_with("error: ")) << expected;
    ASSERT_NE(expected.find("'--nope'"), std::string::npos) << expected;
    // ADD_FAILURE records a missing exception without leaving the lambda. An exception of another
    // type is not caught here and fails the test.
    const auto expect_thrown = [&](auto reach) {
        try {
            reach();
            ADD_FAILURE() << "no exception";
        } catch (const BadResultAccess& thrown) {
            EXPECT_EQ(thrown.what(), expected);
            EXPECT_EQ(thrown.error().kind, ErrorKind::unknown_argument);
            EXPECT_EQ(thrown.error().word, "--nope");
        }
    };
    expect_thrown([&] { static_cast<void>(outcome.value()); });
    expect_thrown([&] { static_cast<void>(*outcome); });
    expect_thrown([&] { static_cast<void>(outcome->size()); });
    // The temporary Result is destroyed during unwinding, before the handler reads the exception,
    // so the exception must keep the error and text alive itself.
    expect_thrown([] { static_cast<void>(failed().value()); });
    expect_thrown([] { static_cast<void>(*failed()); });
}

TEST(Result, AParseErrorThrownFromValueIsTheErrorAsShown) {
    const auto outcome = parse_words({"tool", "--note"});
    ASSERT_FALSE(outcome);
    try {
        static_cast<void>(outcome.value());
        ADD_FAILURE() << "no exception";
    } catch (const BadResultAccess& thrown) {
        EXPECT_EQ(thrown.what(), render_error(outcome.error(), tool));
        EXPECT_EQ(thrown.error().kind, ErrorKind::value_required);
    }
    // A copy of the exception shares the error and its text.
    try {
        static_cast<void>(outcome.value());
        ADD_FAILURE() << "no exception";
    } catch (const BadResultAccess& thrown) {
        BadResultAccess copy(thrown);
        EXPECT_STREQ(copy.what(), thrown.what());
        // Equal addresses show that the copy refers to the same Error object, where equal contents
        // would also fit a deep copy.
        EXPECT_EQ(&copy.error(), &thrown.error());
        // Assignment replaces the shared value_required error in `copy`, and the new one must
        // outlive the temporary it came from.
        copy = BadResultAccess(failed().error());
        EXPECT_EQ(copy.error().kind, ErrorKind::unknown_argument);
    }
}

}  // namespace
}  // namespace yav::argparse
