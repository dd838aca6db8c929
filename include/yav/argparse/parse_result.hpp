#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "yav/argparse/arena.hpp"
#include "yav/argparse/arg.hpp"
#include "yav/argparse/path.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {

struct SubcommandMatch;

// What a parse yields for one command level: the values stored under each
// argument id, in command-line order, and at most one chosen subcommand.
// It refers to the declared arguments of its command, so it must not outlive
// the grammar it was parsed with.
class ParseResult {
public:
    using Allocator = ArenaAllocator<std::byte>;

    explicit ParseResult(std::span<const Arg> declared, Allocator allocator = {});

    // Appends a value for `arg`, one of the declared arguments themselves
    // (not a copy, so no lookup by id); an argument that takes several words
    // gets several. A value of another type than the declared one is a fault.
    void add(const Arg& arg, Value value);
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
    template <class T>
    [[nodiscard]] std::optional<T> take_one(const Arg& arg);

    // Every string of `arg` in command-line order, removing the entry.
    [[nodiscard]] std::optional<std::vector<std::string>> take_strings(const Arg& arg);

private:
    struct Entry {
        const Arg* arg;
        Value value;
        bool taken;
    };

    // `arg` itself, once it is known to be declared here with type `asked`.
    [[nodiscard]] const Arg& checked(const Arg& arg, ValueType asked) const;
    // The first value of `arg` not yet taken, to be moved from; marks every
    // value of `arg` taken. Null when there is none.
    Value* take_entry(const Arg& arg, ValueType asked);

    std::span<const Arg> declared_;
    ArenaVector<Entry> entries_;
    ArenaVector<SubcommandMatch> subcommand_;  // zero or one
};

struct SubcommandMatch {
    std::string_view name;
    ParseResult result;
};

template <class T>
std::optional<T> ParseResult::take_one(const Arg& arg) {
    static_assert(value_type_holding<T>.has_value(), "a value is taken as the type that holds it");
    Value* const value = take_entry(arg, *value_type_holding<T>);
    // take_entry checked the type, so the value holds a T.
    T* const held = value == nullptr ? nullptr : std::get_if<T>(value);
    if (held == nullptr) {
        return std::nullopt;
    }
    return std::move(*held);
}

}  // namespace yav::argparse
