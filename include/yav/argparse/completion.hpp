#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/command.hpp"

// Completion answered by the parser itself: the words before the cursor are
// read with the parser's own rules, so what is offered is what can parse.
namespace yav::argparse {

enum class CandidateKind : std::uint8_t {
    subcommand,
    option,
    // The shell completes a file name; `text` is the part of the word before
    // it ("--file=", or nothing when the whole word is the path).
    path,
    // A value the program listed for the argument's hint.
    value,
    // A file name the program listed itself, where the shell's own file
    // completion would insert it so that the line no longer parses (a name
    // starting with '-', as "./-name"); `text` is the whole word.
    file,
};

struct Candidate {
    std::string text;
    std::string description;  // one line: the about or help text help shows
    CandidateKind kind = CandidateKind::value;

    bool operator==(const Candidate&) const = default;
};

struct ValueCandidate {
    std::string value;
    std::string description;
};

// Lists the values of a hint ("perch"), for a program that knows them; the
// engine knows only the hint's name.
using ValueSource = std::function<std::vector<ValueCandidate>(std::string_view hint)>;

// The candidates for the last word of `words` (the word under the cursor,
// possibly empty or partial), in the order help lists them. The first word
// is the program name. Hidden subcommands, aliases and names are read but
// never offered, and an argument given already, by any of its names, is not
// offered again.
[[nodiscard]] std::vector<Candidate> complete(const Command& root, std::span<const std::string_view> words,
                                              const ValueSource& values = {});

// "subcommand", "option", "path", "value", "file".
[[nodiscard]] std::string_view kind_word(CandidateKind kind);

}  // namespace yav::argparse
