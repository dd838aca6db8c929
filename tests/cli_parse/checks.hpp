#pragma once

// The checks of the parse cases. Each ends the case at its first failure with
// the message the suite promises; they are macros because only a return from
// the case body itself can end it.

#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "suite.hpp"
#include "yav/argparse/error.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/records.hpp"
#include "yav/cli/render_fields.hpp"

namespace cli_parse {

template <class T>
std::optional<T> some(T value) {
    return std::optional<T>(std::move(value));
}

inline std::string record_required(const yav::argparse::Error& error) {
    std::string message = "expected a record, got an error: Error { kind: ";
    message.append(yav::argparse::kind_name(error.kind)).append(", message: ");
    yav::cli::append_debug_text(message, yav::cli::error_text(error));
    return message + " }";
}

// Equal values give nothing; unequal ones the usual left/right report, both
// sides in the debug rendering of the field's type.
template <class Actual, class Expected>
std::optional<std::string> equality_failure(const Actual& actual, const Expected& expected) {
    const Actual expected_value(expected);
    if (actual == expected_value) {
        return std::nullopt;
    }
    return "assertion `left == right` failed\n  left: " + yav::cli::debug_string(actual) +
           "\n right: " + yav::cli::debug_string(expected_value);
}

// True when `command` is the alternative of `pattern` with equal fields.
template <class Record>
bool matches(const yav::cli::Commands& command, const Record& pattern) {
    const auto* actual = std::get_if<Record>(&command);
    if (actual == nullptr) {
        return false;
    }
    return yav::cli::apply_fields<Record>(
        [&](const auto&... field) { return ((actual->*field.member == pattern.*field.member) && ...); });
}

}  // namespace cli_parse

// `outcome` must be a record holding a command; binds it to `command`.
#define CLI_PARSE_REQUIRE_COMMAND(command, outcome)                \
    if (!(outcome)) {                                              \
        FAIL() << ::cli_parse::record_required((outcome).error()); \
    }                                                              \
    if (!(outcome).value().command) {                              \
        FAIL() << "expected a command, got None";                  \
    }                                                              \
    const ::yav::cli::Commands& command = *(outcome).value().command

// `command` must hold `Type`; binds it to `name`.
#define CLI_PARSE_REQUIRE(name, Type, command, wrong_command_text)           \
    const auto* name##_held = std::get_if<Type>(&(command));                 \
    if (name##_held == nullptr) {                                            \
        FAIL() << (wrong_command_text) << ::yav::cli::debug_string(command); \
    }                                                                        \
    const Type& name = *name##_held

// `command` must be `Live` holding `Type`; binds the nested record to `name`.
#define CLI_PARSE_REQUIRE_LIVE(name, Type, command, wrong_command_text)                                    \
    const auto* name##_live = std::get_if<::yav::cli::Live>(&(command));                                   \
    const auto* name##_held = name##_live == nullptr ? nullptr : std::get_if<Type>(&name##_live->command); \
    if (name##_held == nullptr) {                                                                          \
        FAIL() << (wrong_command_text) << ::yav::cli::debug_string(command);                               \
    }                                                                                                      \
    [[maybe_unused]] const Type& name = *name##_held

#define CLI_PARSE_CHECK_EQ(actual, ...)                                                \
    if (const auto failure = ::cli_parse::equality_failure((actual), (__VA_ARGS__))) { \
        FAIL() << *failure;                                                            \
    }

// A plain condition; its failure message quotes it as written.
#define CLI_PARSE_CHECK(condition)                 \
    if (!(condition)) {                            \
        FAIL() << "assertion failed: " #condition; \
    }

// Declares a case: its body, and its registry entry `name` recording where
// it stands in the source.
#define CLI_PARSE_CASE(name)                                                                       \
    void name##_body(::cli_parse::ParseFn parse);                                                  \
    constexpr ::cli_parse::TestCase name{#name, false, {__FILE__, __LINE__}, false, &name##_body}; \
    void name##_body(::cli_parse::ParseFn parse)
