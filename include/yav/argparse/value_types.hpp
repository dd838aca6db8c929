#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/numbers.hpp"
#include "yav/argparse/path.hpp"

// Each value type in one place: the C++ type that holds it, its name, a
// word it takes, whether a word is refused (constant-evaluable, so a
// grammar's defaults are read by the same rule while compiling) and what a
// refused word should have been, the value a word gives, and the word a
// value gives back. Adding a type is its enumerator in ValueType and its
// trait here; the value variant, the parser, the checks, the errors, the
// parse result, completion and the records follow.
namespace yav::argparse {

template <ValueType Type>
struct ValueTrait;

// A flag: present or not, never a word of its own.
template <>
struct ValueTrait<ValueType::boolean> {
    using type = bool;
    static constexpr std::string_view name = "boolean";
    static constexpr std::string_view sample = "true";  // a word the type takes
    static constexpr bool quoted = false;               // shown in double quotes in a record's rendering
    static constexpr bool any_bytes = false;            // taken without the UTF-8 check of text
    static constexpr bool names_a_file = false;         // completed by the shell's file names
    static constexpr bool accepts(std::string_view /*word*/) { return true; }
    static std::string expected() { return {}; }  // what a refused word should have been
    static type read(std::string_view /*word*/) { return true; }
    static void append(std::string& out, type value) { out.append(value ? "true" : "false"); }
};

// Valid UTF-8, kept as typed.
template <>
struct ValueTrait<ValueType::string> {
    using type = std::string;
    static constexpr std::string_view name = "string";
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = true;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view /*word*/) { return true; }
    static std::string expected() { return {}; }
    static type read(std::string_view word) { return std::string(word); }
    static std::string_view text(const type& value) { return value; }
    static void append(std::string& out, const type& value) { out.append(value); }
};

// An optional '+', then decimal digits, 0 to the largest T.
template <class T>
struct WholeNumberTrait {
    using type = T;
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view word) {
        return read_whole_number(word, std::numeric_limits<T>::max()).has_value();
    }
    static std::string expected() {
        std::string text = "expected a whole number from 0 to ";
        append(text, std::numeric_limits<T>::max());
        return text;
    }
    static type read(std::string_view word) {
        return static_cast<T>(read_whole_number(word, std::numeric_limits<T>::max()).value_or(0));
    }
    static void append(std::string& out, type value) {
        std::array<char, std::numeric_limits<T>::digits10 + 1> digits{};
        const auto [end, status] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        out.append(digits.data(), end);
    }
};
template <>
struct ValueTrait<ValueType::u64> : WholeNumberTrait<std::uint64_t> {
    static constexpr std::string_view name = "u64";
};
template <>
struct ValueTrait<ValueType::u32> : WholeNumberTrait<std::uint32_t> {
    static constexpr std::string_view name = "u32";
};

// Any non-empty bytes, kept as typed.
template <>
struct ValueTrait<ValueType::path> {
    using type = Path;
    static constexpr std::string_view name = "path";
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = true;
    static constexpr bool any_bytes = true;
    static constexpr bool names_a_file = true;
    static constexpr bool accepts(std::string_view word) { return !word.empty(); }
    static std::string expected() { return "a path must not be empty"; }
    static type read(std::string_view word) { return {std::string(word)}; }
    static std::string_view text(const type& value) { return value.native(); }
    static void append(std::string& out, const type& value) { out.append(value.native()); }
};

// How many value types there are: the enumerators of ValueType before `count`.
inline constexpr std::size_t value_type_count = static_cast<std::size_t>(ValueType::count);

// Calls `visit.template operator()<T>()` with T the value type `type`: the
// one dispatch over the value types, made from their list.
template <std::size_t Index = 0, class Visit>
constexpr decltype(auto) with_value_type(ValueType type, Visit&& visit) {
    if constexpr (Index + 1 < value_type_count) {
        if (type != static_cast<ValueType>(Index)) {
            return with_value_type<Index + 1>(type, std::forward<Visit>(visit));
        }
    }
    // The last type is reached only by its own value: a ValueType is one of
    // the types, never `count`.
    return visit.template operator()<static_cast<ValueType>(Index)>();
}

// The value types in the order of ValueType, so that a Value's index is its type.
inline constexpr auto all_value_types = [] {
    std::array<ValueType, value_type_count> types{};
    for (std::size_t i = 0; i < types.size(); ++i) {
        types[i] = static_cast<ValueType>(i);
    }
    return types;
}();

template <std::size_t... I>
auto value_variant(std::index_sequence<I...> /*types*/)
    -> std::variant<typename ValueTrait<all_value_types[I]>::type...>;

// A value as its argument's type made it; its index is its ValueType.
using Value = decltype(value_variant(std::make_index_sequence<all_value_types.size()>{}));

// The value type held in a T, if any.
template <class T>
inline constexpr std::optional<ValueType> value_type_holding = [] {
    std::optional<ValueType> found;
    [&]<std::size_t... I>(std::index_sequence<I...> /*types*/) {
        static_cast<void>(
            ((std::is_same_v<T, typename ValueTrait<all_value_types[I]>::type> ? (found = all_value_types[I], true)
                                                                               : false) ||
             ...));
    }
    (std::make_index_sequence<all_value_types.size()>{});
    return found;
}();

// A record's member picks its value type by its C++ type, so no two traits
// may hold the same one: give a new type a C++ type of its own.
static_assert(
    []<std::size_t... I>(std::index_sequence<I...> /*types*/) {
        return ((value_type_holding<typename ValueTrait<all_value_types[I]>::type> == all_value_types[I]) && ...);
    }(std::make_index_sequence<all_value_types.size()>{}),
    "two value types hold the same C++ type");

[[nodiscard]] constexpr std::string_view type_name(ValueType type) {
    return with_value_type(type, []<ValueType Type>() { return ValueTrait<Type>::name; });
}

// A word every argument of `type` takes, for tools that must complete a line.
[[nodiscard]] constexpr std::string_view sample_word(ValueType type) {
    return with_value_type(type, []<ValueType Type>() { return ValueTrait<Type>::sample; });
}

// True when a value of `type` may be any bytes; text must be UTF-8.
[[nodiscard]] constexpr bool takes_any_bytes(ValueType type) {
    return with_value_type(type, []<ValueType Type>() { return ValueTrait<Type>::any_bytes; });
}

// True when a value of `type` names a file, which the shell completes.
[[nodiscard]] constexpr bool names_a_file(ValueType type) {
    return with_value_type(type, []<ValueType Type>() { return ValueTrait<Type>::names_a_file; });
}

// Why the word `raw` is refused as a value of `type`; none when it is not.
[[nodiscard]] constexpr Refusal refusal_of(ValueType type, std::string_view raw) {
    return with_value_type(type, [raw]<ValueType Type>() { return ValueTrait<Type>::accepts(raw); })
               ? Refusal::none
               : Refusal::not_of_type;
}

// What a word `type` refused should have been, for its error message.
[[nodiscard]] inline std::string expected_of(ValueType type) {
    return with_value_type(type, []<ValueType Type>() { return ValueTrait<Type>::expected(); });
}

// The value of `type` a word gives, once `refusal_of` found nothing wrong.
[[nodiscard]] inline Value read_value(ValueType type, std::string_view raw) {
    return with_value_type(type, [raw]<ValueType Type>() {
        return Value(std::in_place_index<static_cast<std::size_t>(Type)>, ValueTrait<Type>::read(raw));
    });
}

}  // namespace yav::argparse
