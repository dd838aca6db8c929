#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "yav/argparse/numbers.hpp"
#include "yav/argparse/path.hpp"

// Value types are an open set, each one a trait on the C++ type that holds
// its values. The engine declares the common ones below; a program adds its
// own by specialising `ValueTrait` for a type of its own, in its own header,
// as {fmt} takes a formatter. The parser keeps a value as the word that gave
// it, so it never needs to know the C++ type: the caller reads the word with
// the trait when it takes the value.
namespace yav::argparse {

// A trait says, for its C++ type T:
//   name                 the type's name, for messages and tests
//   sample               a word the type takes (completion's properties try it)
//   quoted, text(value)  whether a record's rendering shows a value in double
//                        quotes, and its text then
//   any_bytes            taken without the UTF-8 check of text (paths)
//   names_a_file         completed by the shell's file names
//   accepts(word)        constexpr: whether the word is a value, so that a
//                        grammar's defaults are read by the same rule while
//                        compiling
//   expected()           constexpr: what a refused word should have been, which
//                        also names a grammar's refused default; a view of
//                        text that lives as long as the program, so that no
//                        string is built while compiling
//   read(word)           the value an accepted word gives
//   append(out, value)   the word a value gives back, one that reads to it
template <class T>
struct ValueTrait;

template <class T>
concept HasValueTrait = requires(std::string& out, const T& value, std::string_view word) {
    { ValueTrait<T>::name } -> std::convertible_to<std::string_view>;
    { ValueTrait<T>::sample } -> std::convertible_to<std::string_view>;
    { ValueTrait<T>::quoted } -> std::convertible_to<bool>;
    { ValueTrait<T>::any_bytes } -> std::convertible_to<bool>;
    { ValueTrait<T>::names_a_file } -> std::convertible_to<bool>;
    { ValueTrait<T>::accepts(word) } -> std::same_as<bool>;
    { ValueTrait<T>::expected() } -> std::same_as<std::string_view>;
    { ValueTrait<T>::read(word) } -> std::same_as<T>;
    ValueTrait<T>::append(out, value);
};

// True when a trait is declared for T at all, complete or not: a member the
// trait lacks is then the trait's fault, not the fault of whoever holds a T.
template <class T>
concept DeclaresValueTrait = requires {
    sizeof(ValueTrait<T>);
};

// The first member of the list above that ValueTrait<T> lacks, or holds in
// another form than the list says; empty when it has them all.
template <class T>
consteval std::string_view missing_trait_member() {
    using Trait = ValueTrait<T>;
    if constexpr (!requires {
                      { Trait::name } -> std::convertible_to<std::string_view>;
                  }) {
        return "name";
    } else if constexpr (!requires {
                             { Trait::sample } -> std::convertible_to<std::string_view>;
                         }) {
        return "sample";
    } else if constexpr (!requires {
                             { Trait::quoted } -> std::convertible_to<bool>;
                         }) {
        return "quoted";
    } else if constexpr (!requires {
                             { Trait::any_bytes } -> std::convertible_to<bool>;
                         }) {
        return "any_bytes";
    } else if constexpr (!requires {
                             { Trait::names_a_file } -> std::convertible_to<bool>;
                         }) {
        return "names_a_file";
    } else if constexpr (!requires(std::string_view word) {
                             { Trait::accepts(word) } -> std::same_as<bool>;
                         }) {
        return "accepts(word)";
    } else if constexpr (!requires {
                             { Trait::expected() } -> std::same_as<std::string_view>;
                         }) {
        return "expected()";
    } else if constexpr (!requires(std::string_view word) {
                             { Trait::read(word) } -> std::same_as<T>;
                         }) {
        return "read(word)";
    } else if constexpr (!requires(std::string & out, const T& value) { Trait::append(out, value); }) {
        return "append(out, value)";
    } else {
        return {};
    }
}

// What the parser knows of a value type: enough to check a word, say what it
// should have been, and complete it. One exists for each trait, so a type is
// known by its address.
struct ValueType {
    std::string_view name;
    std::string_view sample;
    bool any_bytes;
    bool names_a_file;
    bool (*accepts)(std::string_view word);
    std::string_view (*expected)();
};

template <HasValueTrait T>
inline constexpr ValueType value_type_of{
    .name = ValueTrait<T>::name,
    .sample = ValueTrait<T>::sample,
    .any_bytes = ValueTrait<T>::any_bytes,
    .names_a_file = ValueTrait<T>::names_a_file,
    .accepts = &ValueTrait<T>::accepts,
    .expected = &ValueTrait<T>::expected,
};

// A flag: present or not, never a word of its own. The parser stores "true"
// for a flag given and "false" for one left out.
template <>
struct ValueTrait<bool> {
    static constexpr std::string_view name = "boolean";
    static constexpr std::string_view sample = "true";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view word) { return word == "true" || word == "false"; }
    static constexpr std::string_view expected() { return "expected true or false"; }
    static bool read(std::string_view word) { return word == "true"; }
    static void append(std::string& out, bool value) { out.append(value ? "true" : "false"); }
};

// Valid UTF-8, kept as typed.
template <>
struct ValueTrait<std::string> {
    static constexpr std::string_view name = "string";
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = true;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view /*word*/) { return true; }
    static constexpr std::string_view expected() { return {}; }
    static std::string read(std::string_view word) { return std::string(word); }
    static std::string_view text(const std::string& value) { return value; }
    static void append(std::string& out, const std::string& value) { out.append(value); }
};

// "expected a whole number from 0 to 4294967295", made while compiling:
// the limit's digits by hand, as std::to_chars is constexpr only from C++23.
template <class T>
inline constexpr auto whole_number_expected = [] {
    constexpr std::string_view lead = "expected a whole number from 0 to ";
    std::size_t digits = 1;
    for (T rest = std::numeric_limits<T>::max(); rest >= 10; rest /= 10) {
        ++digits;
    }
    std::array<char, lead.size() + std::numeric_limits<T>::digits10 + 1> text{};
    std::copy(lead.begin(), lead.end(), text.begin());
    T rest = std::numeric_limits<T>::max();
    for (std::size_t i = lead.size() + digits; i > lead.size(); --i) {
        text[i - 1] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return std::pair{text, lead.size() + digits};
}();

// An optional '+', then decimal digits, 0 to the largest T.
template <class T>
struct WholeNumberTrait {
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = false;
    static constexpr bool any_bytes = false;
    static constexpr bool names_a_file = false;
    static constexpr bool accepts(std::string_view word) {
        return read_whole_number(word, std::numeric_limits<T>::max()).has_value();
    }
    static constexpr std::string_view expected() {
        return {whole_number_expected<T>.first.data(), whole_number_expected<T>.second};
    }
    static T read(std::string_view word) {
        return static_cast<T>(read_whole_number(word, std::numeric_limits<T>::max()).value_or(0));
    }
    static constexpr void append(std::string& out, T value) {
        std::array<char, std::numeric_limits<T>::digits10 + 1> digits{};
        std::size_t start = digits.size();
        do {
            digits[--start] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        out.append(digits.data() + start, digits.size() - start);
    }
};
template <>
struct ValueTrait<std::uint64_t> : WholeNumberTrait<std::uint64_t> {
    static constexpr std::string_view name = "u64";
};
template <>
struct ValueTrait<std::uint32_t> : WholeNumberTrait<std::uint32_t> {
    static constexpr std::string_view name = "u32";
};

// Any non-empty bytes, kept as typed.
template <>
struct ValueTrait<Path> {
    static constexpr std::string_view name = "path";
    static constexpr std::string_view sample = "1";
    static constexpr bool quoted = true;
    static constexpr bool any_bytes = true;
    static constexpr bool names_a_file = true;
    static constexpr bool accepts(std::string_view word) { return !word.empty(); }
    static constexpr std::string_view expected() { return "a path must not be empty"; }
    static Path read(std::string_view word) { return {std::string(word)}; }
    static std::string_view text(const Path& value) { return value.native(); }
    static void append(std::string& out, const Path& value) { out.append(value.native()); }
};

}  // namespace yav::argparse
