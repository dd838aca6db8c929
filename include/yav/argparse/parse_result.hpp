#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "yav/argparse/arena.hpp"
#include "yav/argparse/arg.hpp"
#include "yav/argparse/path.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {

struct SubcommandMatch;

// What a parse yields for one command level: the words given for each
// argument, in command-line order, and at most one chosen subcommand. A word
// is read into its value, by the trait of the type asked for, when the value
// is taken. It refers to the declared arguments of its command and to the
// words it was parsed from, so it must outlive neither.
class ParseResult {
public:
    using Allocator = ArenaAllocator<std::byte>;

    explicit ParseResult(std::span<const Arg> declared, Allocator allocator = {});

    // Appends a word for `arg`, one of the declared arguments themselves (not
    // a copy, so no lookup by id); an argument that takes several words gets
    // several. A word its type refuses is a fault: the parser adds none.
    void add(const Arg& arg, std::string_view word);
    // The word is kept as a view: a temporary string would be gone before it
    // is read.
    template <class Temporary>
    requires(std::is_same_v<Temporary, std::string>) void add(const Arg& arg, Temporary&& word) = delete;
    // Room for `count` values in all, so that adding them moves none.
    void reserve_values(std::size_t count) { entries_.reserve(count); }
    void set_subcommand(std::string_view name, ParseResult result);
    // Makes `name` the chosen subcommand, with an empty result for its
    // `declared` arguments in this result's arena, and gives that result to
    // be filled in place.
    ParseResult& choose_subcommand(std::string_view name, std::span<const Arg> declared);

    // The canonical name of the chosen subcommand, if any; takes nothing.
    [[nodiscard]] std::optional<std::string_view> subcommand_name() const;
    // Removes the chosen subcommand and hands it over with its own result.
    [[nodiscard]] std::optional<SubcommandMatch> take_subcommand();
    // The chosen subcommand with its own result, in place; null when none.
    [[nodiscard]] SubcommandMatch* chosen_subcommand();

    // The first value of `arg`, one of the declared arguments themselves,
    // removing its entry; nothing when it holds no value. Asking for an
    // argument the command does not declare, or for another type than the
    // declared one, stops the program.
    template <HasValueTrait T>
    [[nodiscard]] std::optional<T> take_one(const Arg& arg);

    // Every string of `arg` in command-line order, removing the entry.
    [[nodiscard]] std::optional<std::vector<std::string>> take_strings(const Arg& arg);

private:
    struct Entry {
        const Arg* arg;
        std::string_view word;
        bool taken;
    };

    // `arg` itself, once it is known to be declared here with type `asked`.
    [[nodiscard]] const Arg& checked(const Arg& arg, const ValueType& asked) const;
    // The first word of `arg` not yet taken; marks every word of `arg` taken.
    // None when there is none.
    std::optional<std::string_view> take_entry(const Arg& arg, const ValueType& asked);

    std::span<const Arg> declared_;
    ArenaVector<Entry> entries_;
    ArenaVector<SubcommandMatch> subcommand_;  // zero or one
};

struct SubcommandMatch {
    std::string_view name;
    ParseResult result;
};

template <HasValueTrait T>
std::optional<T> ParseResult::take_one(const Arg& arg) {
    const std::optional<std::string_view> word = take_entry(arg, value_type_of<T>);
    if (!word) {
        return std::nullopt;
    }
    return ValueTrait<T>::read(*word);
}

}  // namespace yav::argparse
