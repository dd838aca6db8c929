#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <utility>

#include "yav/argparse/command.hpp"
#include "yav/argparse/completion.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/record_conversion.hpp"
#include "yav/argparse/record_grammar.hpp"
#include "yav/argparse/result.hpp"
#include "yav/argparse/write_all.hpp"

// The whole front end of a program, in one call, from its root record:
//
//   int main(int argc, char** argv) {
//       return yav::argparse::run<Tool>(argc, argv, [](const Tool& tool) { return act_on(tool); });
//   }
//
//   - help and the version go to stdout, errors to stderr, each laid out for
//     that stream (its terminal's width and colour, or plain), with its tips;
//   - with NAME_COMPLETE=<shell> set (the program's name in capitals, a dash
//     as `_`), prints that shell's registration script, or answers a
//     completion request, as words after `--` or as the line on standard
//     input after `-`; `values` lists the ids of the value hints;
//   - a line that stops short of what a command needs (`tool` alone, when
//     its root is declared help_when_empty) and a root whose chosen
//     subcommand is an optional left empty (`tool --`) show the help on
//     stderr, with status 2: there is nothing to do;
//   - any other record goes to `act`; an exception `act` lets out ends the
//     run with status 1 and its message, escaped, on stderr.
// Gives the exit status: `act`'s, 0 after help or the version, 2 after a
// usage error, 1 after a failed write. Running out of memory, in the front
// end or in `act`, prints "NAME: out of memory" and ends the process with
// status 1 at once: while it runs, the front end's new-handler stands in for
// the caller's, so the report needs no memory however early it comes. So
// `act` sees no std::bad_alloc, and new(std::nothrow) in it ends the process
// too; the caller's handler is back when the call returns.
namespace yav::argparse {

// A program's side of a run, its records aside; run<Root> makes it.
struct Front {
    const Command& grammar;
    // Parses the words (the program's name first) into the program's
    // record and hands it to the act, both at `steps`: the act's status,
    // none when the line chose nothing to do, or the line's error.
    Result<std::optional<int>> (*dispatch)(const void* steps, const Command& grammar,
                                           std::span<const std::string_view> words);
    const void* steps;
    // The variable that asks for completion, a C string for getenv.
    const char* completion_variable;
    // "NAME: out of memory\n", and the new-handler that writes it and ends
    // the process.
    std::string_view out_of_memory;
    std::new_handler report_out_of_memory;
};

[[nodiscard]] int run_front(int argc, const char* const* argv, const Front& front, const ValueSource& values);

// Writes `text` whole to `fd` (waiting while a non-blocking one is full) and
// gives `status`; when the write fails, reports it on stderr as
// "PROGRAM: write error: REASON" and gives 1.
[[nodiscard]] int print(std::string_view program, int fd, std::string_view text, int status);

// The variable that asks the program whose root record is `Root` for
// completion: its name in capitals, a dash as `_`, then `_COMPLETE`
// ("YAV_COMPLETE"), and a NUL, for getenv; completion_variable<Root>() views
// its text.
template <class Root>
inline constexpr auto completion_variable_of = [] {
    constexpr std::string_view name = subcommand_name<Root>;
    constexpr std::string_view suffix = "_COMPLETE";
    std::array<char, name.size() + suffix.size() + 1> text{};
    std::ranges::transform(name, text.begin(), [](char letter) {
        return letter == '-' ? '_' : letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    });
    std::ranges::copy(suffix, text.begin() + name.size());
    return text;
}();

template <class Root>
constexpr std::string_view completion_variable() {
    return {completion_variable_of<Root>.data(), completion_variable_of<Root>.size() - 1};
}

// "NAME: out of memory\n" for the program whose root record is `Root`: a
// constant, written when no memory is left.
template <class Root>
inline constexpr auto out_of_memory_line = [] {
    constexpr std::string_view name = subcommand_name<Root>;
    constexpr std::string_view said = ": out of memory\n";
    std::array<char, name.size() + said.size()> line{};
    auto next = std::ranges::copy(name, line.begin()).out;
    std::ranges::copy(said, next);
    return line;
}();

// Said by operator new when the heap gives nothing: a constant line and the
// end of the process, which need no memory at all. Throwing std::bad_alloc
// instead needs memory for the exception, which the C++ runtime takes from
// the heap or from its emergency pool; a process short of memory from the
// start may have neither, and the runtime then terminates.
template <class Root>
[[noreturn]] void report_out_of_memory() noexcept {
    static_cast<void>(
        write_all(STDERR_FILENO, std::string_view(out_of_memory_line<Root>.data(), out_of_memory_line<Root>.size())));
    std::_Exit(1);
}

// True when the root's chosen subcommand is an optional the line left empty.
template <class Root>
bool chose_nothing(const Root& root) {
    bool nothing = false;
    for_each_field<Root>([&](const auto& field) {
        using Declared = std::remove_cvref_t<decltype(field)>;
        if constexpr (is_nested<Declared>) {
            if constexpr (is_optional<typename Declared::type>) {
                nothing = nothing || !(root.*Declared::member);
            }
        }
    });
    return nothing;
}

// How a program's words become its root record: parse_record<Root>, or a
// function of the program's own that calls it in a unit of its own.
template <class Root>
using ParseRecord = Result<Root> (*)(const Command& grammar, std::span<const std::string_view> words);

// The front end of a program whose grammar, `grammar_of<Root>`, a unit of
// its own builds (so a fault of its records is reported once), and whose
// parse `parse` makes (so the conversion's templates are made once).
template <class Root, class Act>
[[nodiscard]] int run_with_grammar(
    int argc, const char* const* argv, const Command& grammar, const Act& act, const ValueSource& values = {},
    ParseRecord<Root> parse = [](const Command& root, std::span<const std::string_view> words) {
        return parse_record<Root>(root, words);
    }) {
    struct Steps {
        ParseRecord<Root> parse;
        const Act* act;
    };
    const Steps steps{parse, &act};
    constexpr auto dispatch = [](const void* chosen, const Command& root,
                                 std::span<const std::string_view> words) -> Result<std::optional<int>> {
        const Steps& taken = *static_cast<const Steps*>(chosen);
        auto parsed = taken.parse(root, words);
        if (!parsed) {
            return std::move(parsed).error();
        }
        if (chose_nothing(parsed.value())) {
            return std::optional<int>{};
        }
        return std::optional<int>{(*taken.act)(std::as_const(parsed.value()))};
    };
    constexpr const auto& out_of_memory = out_of_memory_line<Root>;
    return run_front(argc, argv,
                     {grammar, dispatch, &steps, completion_variable_of<Root>.data(),
                      std::string_view(out_of_memory.data(), out_of_memory.size()), &report_out_of_memory<Root>},
                     values);
}

// The front end of a program whose root record is `Root`.
template <class Root, class Act>
[[nodiscard]] int run(int argc, const char* const* argv, const Act& act, const ValueSource& values = {}) {
    return run_with_grammar<Root>(argc, argv, grammar_of<Root>, act, values);
}

}  // namespace yav::argparse
