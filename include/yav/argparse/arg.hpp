#pragma once

#include <cstdint>
#include <string_view>

#include "yav/argparse/value_types.hpp"

namespace yav::argparse {

enum class ArgKind : std::uint8_t {
    positional,  // a free word, numbered by declaration order within its command
    option,      // --name VALUE, --name=VALUE, -s VALUE, -sVALUE, -s=VALUE
    flag,        // --name, true when present
};

// What reading an argument does: keep its value for the parse result, or end
// the parse at once with the help or the version of the command.
enum class Action : std::uint8_t {
    store,
    show_help,
    show_version,
};

// One declared argument. Arguments are declared at compile time (the builder
// steps are consteval), in constant tables that commands refer to, so every
// text is a view of a string literal and building a grammar copies nothing.
struct Arg {
private:
    // This declaration with one member changed: every builder step is one.
    // (Defined first: clang 14 evaluates the steps below only after it.)
    template <class T>
    [[nodiscard]] constexpr Arg with(T Arg::*member, T value) const {
        Arg copy = *this;
        copy.*member = value;
        return copy;
    }

public:
    std::string_view id{};
    ArgKind kind = ArgKind::positional;
    const ValueType* type = &value_type_of<std::string>;  // by its trait; see value_types.hpp
    std::string_view long_name{};
    std::string_view hidden_long_alias{};  // accepted, never shown
    char short_name = '\0';
    std::string_view value_name{};
    std::string_view default_value{};
    std::string_view help{};
    // Names the kind of value the rest of the program can list for
    // completion ("perch"); the engine only passes it on.
    std::string_view value_hint{};
    bool required = false;
    bool multiple = false;        // a positional that takes one or more words
    bool trailing_words = false;  // once it has a word, every later word is its value
    Action action = Action::store;
    // Where the argument is declared, for the grammar's fault messages: a
    // file's name and a line; empty when the declaration did not say.
    std::string_view declared_in{};
    unsigned declared_on_line = 0;

    static consteval Arg positional(std::string_view id) { return Arg{.id = id}; }
    static consteval Arg option(std::string_view id, std::string_view long_name) {
        return Arg{.id = id, .kind = ArgKind::option, .long_name = long_name};
    }
    static consteval Arg flag(std::string_view id, std::string_view long_name) {
        return Arg{.id = id, .kind = ArgKind::flag, .type = &value_type_of<bool>, .long_name = long_name};
    }

    // Values of the C++ type T, which a ValueTrait<T> reads and writes.
    template <HasValueTrait T>
    [[nodiscard]] consteval Arg with_type() const {
        return with(&Arg::type, &value_type_of<T>);
    }
    [[nodiscard]] consteval Arg with_value_name(std::string_view name) const { return with(&Arg::value_name, name); }
    [[nodiscard]] consteval Arg with_default(std::string_view value) const {
        return with(&Arg::default_value, value).with(&Arg::required, false);
    }
    [[nodiscard]] consteval Arg with_help(std::string_view text) const { return with(&Arg::help, text); }
    [[nodiscard]] consteval Arg with_value_hint(std::string_view hint) const { return with(&Arg::value_hint, hint); }
    [[nodiscard]] consteval Arg with_short(char name) const { return with(&Arg::short_name, name); }
    [[nodiscard]] consteval Arg with_long(std::string_view name) const { return with(&Arg::long_name, name); }
    [[nodiscard]] consteval Arg with_hidden_alias(std::string_view long_alias) const {
        return with(&Arg::hidden_long_alias, long_alias);
    }
    [[nodiscard]] consteval Arg as_required() const { return with(&Arg::required, true); }
    [[nodiscard]] consteval Arg with_action(Action what) const { return with(&Arg::action, what); }
    [[nodiscard]] consteval Arg declared_at(std::string_view file, unsigned line) const {
        return with(&Arg::declared_in, file).with(&Arg::declared_on_line, line);
    }
    // Any number of words, each read like any other word.
    [[nodiscard]] consteval Arg as_list() const { return with(&Arg::multiple, true); }
    // One or more words; with trailing words, every word after the first is
    // taken too, whatever it looks like.
    [[nodiscard]] consteval Arg as_trailing_list() const {
        return with(&Arg::multiple, true).with(&Arg::trailing_words, true);
    }
};

}  // namespace yav::argparse
