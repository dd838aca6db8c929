#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argparse/arg.hpp"
#include "argparse/path.hpp"

namespace argparse {

// A value as its argument's type made it.
using Value = std::variant<bool, std::uint64_t, std::uint32_t, std::string, Path>;

struct SubcommandMatch;

// What a parse yields for one command level: the values stored under each
// argument id, in command-line order, and at most one chosen subcommand.
// It refers to the declared arguments of its command, so it must not outlive
// the grammar it was parsed with.
class ParseResult {
public:
    using Allocator = std::pmr::polymorphic_allocator<std::byte>;

    explicit ParseResult(std::span<const Arg> declared, Allocator allocator = {});

    // Appends a value under `id`; an argument that takes several words gets
    // several. A value of another type than the declared one is a fault.
    void add(std::string_view id, Value value);
    void set_subcommand(std::string_view name, ParseResult result);

    // The canonical name of the chosen subcommand, if any; takes nothing.
    [[nodiscard]] std::optional<std::string_view> subcommand_name() const;
    // Removes the chosen subcommand and hands it over with its own result.
    [[nodiscard]] std::optional<SubcommandMatch> take_subcommand();

    // The first value under `id`, removing the id's entry; nothing when the id
    // holds no value. Asking for an id the command does not declare, or for
    // another type than the declared one, stops the program.
    // Made for the five value types in parse_result.cpp.
    template <class T>
    [[nodiscard]] std::optional<T> take_one(std::string_view id);
    // Every string under `id` in command-line order, removing the entry.
    [[nodiscard]] std::optional<std::vector<std::string>> take_strings(std::string_view id);

private:
    struct Entry {
        const Arg* arg;
        Value value;
        bool taken;
    };

    template <class T>
    static constexpr ValueType type_of() {
        if constexpr (std::is_same_v<T, bool>) {
            return ValueType::boolean;
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
            return ValueType::u64;
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            return ValueType::u32;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ValueType::string;
        } else {
            static_assert(std::is_same_v<T, Path>, "not a value type");
            return ValueType::path;
        }
    }

    [[nodiscard]] const Arg& declared_arg(std::string_view id, ValueType asked) const;
    std::optional<Value> take_entry(std::string_view id, ValueType asked);

    std::span<const Arg> declared_;
    std::pmr::vector<Entry> entries_;
    std::pmr::vector<SubcommandMatch> subcommand_;  // zero or one
};

struct SubcommandMatch {
    std::string_view name;
    ParseResult result;
};

extern template std::optional<bool> ParseResult::take_one<bool>(std::string_view id);
extern template std::optional<std::uint64_t> ParseResult::take_one<std::uint64_t>(std::string_view id);
extern template std::optional<std::uint32_t> ParseResult::take_one<std::uint32_t>(std::string_view id);
extern template std::optional<std::string> ParseResult::take_one<std::string>(std::string_view id);
extern template std::optional<Path> ParseResult::take_one<Path>(std::string_view id);

}  // namespace argparse
