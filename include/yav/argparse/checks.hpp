#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/error.hpp"
#include "yav/argparse/value_types.hpp"

// Checks of a grammar where it is declared. Each finds the first fault of a
// table as a value, so tests can table the checks at run time; `no_fault`
// turns a fault found while compiling into a compile error that shows it
// whole, with the command and the names at fault, as words in g++'s message
// and in clang's:
//   static assertion failed due to requirement 'no_fault_in<words<20>{
//   "duplicate_long_name"}, words<5>{"stop"}, words<6>{"--all"},
//   words<14>{"all and every"}>'
namespace yav::argparse {

// A name held by value, so that a fault can be a template argument. Built
// without std::string, which clang 16 cannot make or move while compiling
// with libstdc++ 12.
struct FaultText {
    std::array<char, 96> text{};

    constexpr FaultText() = default;
    constexpr FaultText(std::string_view from) {  // NOLINT(google-explicit-constructor): a text is its view
        append(from);
    }
    template <std::size_t Size>
    constexpr FaultText(const char (&literal)[Size])  // NOLINT(google-explicit-constructor)
        : FaultText(std::string_view(literal, Size - 1)) {}
    // Appends what fits, keeping the NUL that ends the text.
    constexpr FaultText& append(std::string_view more) {
        const std::size_t size = view().size();
        std::copy_n(more.begin(), std::min(more.size(), text.size() - 1 - size), text.data() + size);
        return *this;
    }
    constexpr FaultText& append_number(std::uint64_t number) {
        std::array<char, 20> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        std::reverse(digits.data(), digits.data() + count);
        return append({digits.data(), count});
    }
    [[nodiscard]] constexpr std::string_view view() const {
        return {text.data(), static_cast<std::size_t>(std::ranges::find(text, '\0') - text.begin())};
    }
};

// What is wrong (empty when nothing is), in which command, and what is at
// fault: a name as a user spells it ("--force") and the arguments that share
// it, an argument and its refused default with what its type expects, two
// arguments, or two subcommands. An argument is named by its id and, when
// its declaration said, the file and line that declare it.
struct Fault {
    FaultText what{};
    FaultText command{};
    FaultText first{};
    FaultText second{};

    static constexpr Fault of(FaultText what, FaultText command, FaultText first, FaultText second) {
        return {what, command, first, second};
    }
    [[nodiscard]] constexpr bool found() const { return !what.view().empty(); }
    [[nodiscard]] constexpr std::string_view text(std::size_t index) const {
        const std::array<const FaultText*, 4> texts{&what, &command, &first, &second};
        return texts[index]->view();
    }
};

// How a compile error shows a fault: each text in pieces, each a template
// argument holding an array of exactly the piece's characters and a NUL.
// Compilers print such an array as a string; clang prints one with a NUL
// before its end as numbers, and cuts one of more than 36 characters, so a
// longer text goes on in pieces of its own (`more`), cut after a space
// where there is one.
template <std::size_t Size>
struct words {
    char text[Size];  // NOLINT(*-avoid-c-arrays): clang prints a std::array's characters as numbers
};
template <std::size_t Size>
struct more {
    char text[Size];  // NOLINT(*-avoid-c-arrays)
};

namespace shown {

inline constexpr std::size_t widest_piece = 36;

// Where the piece of `text` that starts at `from` ends.
constexpr std::size_t piece_end(std::string_view text, std::size_t from) {
    if (text.size() - from <= widest_piece) {
        return text.size();
    }
    const std::size_t space = text.substr(from, widest_piece).rfind(' ');
    return space == std::string_view::npos || space == 0 ? from + widest_piece : from + space + 1;
}
// The `index`th piece of `text`; an empty text is one empty piece.
constexpr std::string_view piece(std::string_view text, std::size_t index) {
    std::size_t from = 0;
    for (; index > 0; --index) {
        from = piece_end(text, from);
    }
    return text.substr(from, piece_end(text, from) - from);
}
constexpr std::size_t piece_count(std::string_view text) {
    std::size_t count = 1;
    for (std::size_t from = piece_end(text, 0); from < text.size(); from = piece_end(text, from)) {
        ++count;
    }
    return count;
}

// Every element is written, the NUL too: clang holds only the elements
// written (at least eight), and prints those.
template <template <std::size_t> class Piece, std::size_t Size>
consteval Piece<Size> piece_of(std::string_view text) {
    Piece<Size> out{};
    for (std::size_t i = 0; i < Size; ++i) {
        out.text[i] = i < text.size() ? text[i] : '\0';
    }
    return out;
}
// The `Index`th piece of the `Text`th text of the fault `F`.
template <auto F, std::size_t Text, std::size_t Index>
consteval auto nth_piece() {
    constexpr std::string_view text = piece(F.text(Text), Index);
    if constexpr (Index == 0) {
        return piece_of<words, text.size() + 1>(text);
    } else {
        return piece_of<more, text.size() + 1>(text);
    }
}

}  // namespace shown

// False for any pieces: the check that names them fails.
template <auto... Pieces>
inline constexpr bool no_fault_in = sizeof...(Pieces) == 0;
template <auto... Pieces>
consteval void show_fault() {
    static_assert(no_fault_in<Pieces...>, "the grammar has a fault: what, in which command, and the names at fault");
}
template <Fault F, std::size_t... What, std::size_t... Command, std::size_t... First, std::size_t... Second>
consteval void show_fault(std::index_sequence<What...> /*pieces*/, std::index_sequence<Command...> /*pieces*/,
                          std::index_sequence<First...> /*pieces*/, std::index_sequence<Second...> /*pieces*/) {
    show_fault<shown::nth_piece<F, 0, What>()..., shown::nth_piece<F, 1, Command>()...,
               shown::nth_piece<F, 2, First>()..., shown::nth_piece<F, 3, Second>()...>();
}

// Stops the build when `F` is a fault; the compiler's message shows its
// texts.
template <Fault F>
consteval bool no_fault() {
    if constexpr (F.found()) {
        show_fault<F>(std::make_index_sequence<shown::piece_count(F.text(0))>{},
                      std::make_index_sequence<shown::piece_count(F.text(1))>{},
                      std::make_index_sequence<shown::piece_count(F.text(2))>{},
                      std::make_index_sequence<shown::piece_count(F.text(3))>{});
    }
    return true;
}

// A default the parser would refuse: every default is read by the rule of
// its argument's type.
constexpr bool default_parses(const Arg& arg) {
    return refusal_of(*arg.type, arg.default_value) == Refusal::none;
}

// An argument as a fault names it: its id, and where it is declared when the
// declaration said.
constexpr FaultText named_at(const Arg& arg) {
    FaultText out(arg.id);
    if (arg.declared_on_line != 0) {
        out.append(" at ").append(arg.declared_in).append(":").append_number(arg.declared_on_line);
    }
    return out;
}
constexpr FaultText both_named(const Arg& a, const Arg& b) {
    return named_at(a).append(" and ").append(named_at(b).view());
}

// The first fault of one command's argument table: ids, long names, hidden
// aliases and short names are unique (the built-in help and version
// included); no required positional follows an optional one; a positional
// that takes several words is the last positional; every default parses.
// A fault names the command, what is wrong as a user would write it (the
// option's spelling, the default's word) and the arguments at fault.
constexpr Fault argument_fault(std::string_view command, std::span<const Arg> table) {
    // The long name two arguments share, or none.
    const auto shared_long_name = [](const Arg& a, const Arg& b) -> std::string_view {
        for (const std::string_view mine : {a.long_name, a.hidden_long_alias}) {
            for (const std::string_view theirs : {b.long_name, b.hidden_long_alias}) {
                if (!mine.empty() && mine == theirs) {
                    return mine;
                }
            }
        }
        return {};
    };
    const auto name_fault = [&](const Arg& a, const Arg& b) -> Fault {
        if (a.kind == ArgKind::positional || b.kind == ArgKind::positional) {
            return {};
        }
        if (const std::string_view name = shared_long_name(a, b); !name.empty()) {
            return Fault::of("duplicate_long_name", command, FaultText("--").append(name), both_named(a, b));
        }
        if (a.short_name != '\0' && a.short_name == b.short_name) {
            return Fault::of("duplicate_short_name", command, FaultText("-").append({&a.short_name, 1}),
                             both_named(a, b));
        }
        return {};
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].id == table[j].id) {
                return Fault::of("duplicate_argument_id", command, table[i].id, both_named(table[i], table[j]));
            }
            if (const Fault clash = name_fault(table[i], table[j]); clash.found()) {
                return clash;
            }
        }
        for (const Arg& builtin : builtin::help_and_version) {
            if (const Fault clash = name_fault(table[i], builtin); clash.found()) {
                return clash;
            }
        }
        if (!table[i].default_value.empty() && !default_parses(table[i])) {
            return Fault::of("default_does_not_parse", command, named_at(table[i]),
                             FaultText(table[i].default_value).append(": ").append(table[i].type->expected()));
        }
    }
    const Arg* optional = nullptr;
    const Arg* repeated = nullptr;
    for (const Arg& arg : table) {
        if (arg.kind != ArgKind::positional) {
            continue;
        }
        if (repeated != nullptr) {
            return Fault::of("repeated_positional_not_last", command, named_at(*repeated), named_at(arg));
        }
        if (arg.required && optional != nullptr) {
            return Fault::of("required_positional_after_optional", command, named_at(*optional), named_at(arg));
        }
        optional = optional != nullptr || arg.required ? optional : &arg;
        repeated = arg.multiple ? &arg : nullptr;
    }
    return {};
}

// The first fault of the subcommands of `command`: names and hidden aliases
// are unique, and none takes the name of the built-in `help`.
constexpr Fault subcommand_fault(std::string_view command, std::span<const Command> table) {
    const auto names_of = [](const Command& child) {
        return std::array<std::string_view, 2>{child.name(), child.hidden_alias_name()};
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (const std::string_view name : names_of(table[i])) {
            if (name == builtin::help_command_name) {
                return Fault::of("duplicate_subcommand_name", command, table[i].name(), name);
            }
        }
        if (table[i].name() == table[i].hidden_alias_name()) {
            return Fault::of("duplicate_subcommand_name", command, table[i].name(), table[i].hidden_alias_name());
        }
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            for (const std::string_view mine : names_of(table[i])) {
                for (const std::string_view theirs : names_of(table[j])) {
                    if (!mine.empty() && mine == theirs) {
                        return Fault::of("duplicate_subcommand_name", command, table[i].name(), table[j].name());
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace yav::argparse
