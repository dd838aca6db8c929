#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/arg.hpp"

namespace yav::argparse {

class Command;

// The commands from the root down to the one concerned, so usage lines name
// the whole invocation ("yav live start").
using CommandPath = std::span<const Command* const>;

enum class ErrorKind : std::uint8_t {
    invalid_subcommand,         // a word where a subcommand was expected, naming none
    unknown_argument,           // an option the command does not declare, or a word too many
    missing_required_argument,  // a required argument was not given
    missing_subcommand,         // the command requires a subcommand
    value_required,             // an option without its value
    unexpected_value,           // a value given to a flag
    duplicate_argument,         // an option or flag given twice
    invalid_value,              // a value its type refuses
    invalid_utf8,               // a value that is not UTF-8
    display_help,               // -h, --help or the help subcommand
    display_version,            // -V or --version
    display_help_on_empty,      // nothing after a command that shows help when empty
};

// How an error can point the user to what would have worked.
enum class Tip : std::uint8_t {
    none,
    similar_names,             // `suggestions` holds the nearest names
    value_after_equals,        // pass the word as the option's value (the suggestion) with --name=WORD
    value_after_dashes,        // pass the word typed (the suggestion) as a positional after --
    subcommand_before_dashes,  // the word names a subcommand, but came after --
    option_of_subcommand,      // the option belongs to the command `owner` names, which is on the line
    option_of_subcommands,     // the option belongs to the commands `suggestions` names ("yav send")
};

// Why a value was refused.
enum class Refusal : std::uint8_t {
    none,
    not_of_type,  // its argument's type refuses it; the type's trait says what it takes
    nul_byte,     // no program argument can carry it (a record written back as words)
};

// Why the word `raw` is refused as a value of `type`; none when it is not.
[[nodiscard]] constexpr Refusal refusal_of(const ValueType& type, std::string_view raw) {
    return type.accepts(raw) ? Refusal::none : Refusal::not_of_type;
}

// What a conversion of a parse result into a program's records found
// missing: a fault of the program that built the result, never of the words.
enum class ConversionFailure : std::uint8_t {
    none,
    missing_field,       // `field` names it
    missing_subcommand,  // the result chose none
    unknown_subcommand,  // `word` names the one chosen
};

// An argument an error concerns, in the grammar it came from, and whether
// the user typed it by its hidden alias (the error then names what was typed).
struct ArgumentRef {
    const Arg* arg = nullptr;
    bool by_alias = false;
    friend bool operator==(const ArgumentRef&, const ArgumentRef&) = default;
};

// A name an error suggests; shown with the dashes its sort has.
struct Suggestion {
    enum class Kind : std::uint8_t {
        long_option,  // shown as "--name"
        subcommand,
        word,  // as the user typed it
    };
    Kind kind = Kind::word;
    std::string name;
    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};

// An outcome of parsing that is not a parse result: a failure of the input, or
// a request for help or the version. It holds what happened, not text: the
// commands and arguments it concerns are pointers into the grammar (which
// outlives its errors, as constants do), and the text is made where it is
// shown (render_error), in that place's width and colour.
struct Error {
    // Out of line: an error is moved along every failing path, and the
    // copying, moving and freeing of its strings and lists would otherwise
    // be repeated inline at every one.
    Error();
    Error(const Error& other);
    Error(Error&& other) noexcept;
    Error& operator=(const Error& other);
    Error& operator=(Error&& other) noexcept;
    ~Error();

    // One constructor per kind; tips are added to the error made.
    [[nodiscard]] static Error help(CommandPath path);
    [[nodiscard]] static Error help_on_empty(CommandPath path);
    [[nodiscard]] static Error version(CommandPath path);
    [[nodiscard]] static Error invalid_subcommand(CommandPath path, std::string_view word);
    [[nodiscard]] static Error unknown_argument(CommandPath path, std::string_view word);
    [[nodiscard]] static Error missing_arguments(CommandPath path, std::vector<ArgumentRef> missing);
    [[nodiscard]] static Error missing_subcommand(CommandPath path);
    [[nodiscard]] static Error value_required(CommandPath path, ArgumentRef option, std::string_view next_word);
    [[nodiscard]] static Error unexpected_value(CommandPath path, ArgumentRef flag, std::string_view value);
    [[nodiscard]] static Error duplicate_argument(CommandPath path, ArgumentRef argument);
    [[nodiscard]] static Error invalid_value(CommandPath path, ArgumentRef argument, std::string_view value,
                                             Refusal why);
    // A word no argument takes is an unrecognised subcommand or an unexpected
    // argument, UTF-8 or not: this is a value's.
    [[nodiscard]] static Error invalid_utf8(CommandPath path, const Arg& argument, std::string_view word);
    [[nodiscard]] static Error missing_field(CommandPath path, std::string_view field);
    [[nodiscard]] static Error missing_subcommand_record(CommandPath path);
    [[nodiscard]] static Error unknown_subcommand_record(CommandPath path, std::string_view name);

    ErrorKind kind{};
    // From the root to the command concerned.
    std::vector<const Command*> path;
    // The user's word at fault, as typed; shown escaped.
    std::string word;
    // The arguments concerned.
    std::vector<ArgumentRef> arguments;
    Refusal refusal = Refusal::none;
    Tip tip = Tip::none;
    // For `similar_names`, the nearest names; for `value_after_equals`, the
    // option the word can be attached to; for `value_after_dashes`, the word
    // as typed.
    std::vector<Suggestion> suggestions;
    // For `option_of_subcommand`: from the root to the command that declares
    // the option.
    std::vector<const Command*> owner;
    ConversionFailure conversion = ConversionFailure::none;
    // For `missing_field`: the field as the program names it.
    std::string field;

    // The command concerned as the user calls it: "yav live start".
    [[nodiscard]] std::string command_name() const;
    // Help and version were asked for; they are printed on stdout and end
    // the program successfully.
    [[nodiscard]] bool is_informational() const {
        return kind == ErrorKind::display_help || kind == ErrorKind::display_version;
    }
    [[nodiscard]] int exit_code() const { return is_informational() ? 0 : 2; }
};

[[nodiscard]] std::string_view kind_name(ErrorKind kind);

}  // namespace yav::argparse
