#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yav::argparse {

enum class ErrorKind : std::uint8_t {
    invalid_subcommand,         // a word where a subcommand was expected, naming none
    unknown_argument,           // an option the command does not declare, or a word too many
    missing_required_argument,  // a required argument was not given
    missing_subcommand,         // the command requires a subcommand
    value_required,             // an option without its value
    unexpected_value,           // a value given to a flag
    duplicate_argument,         // an option or flag given twice
    invalid_value,              // a value its type refuses
    invalid_utf8,               // a value, or a word, that is not UTF-8
    display_help,               // -h, --help or the help subcommand
    display_version,            // -V or --version
    display_help_on_empty,      // nothing after a command that shows help when empty
};

// How an error can point the user to what would have worked.
enum class Tip : std::uint8_t {
    none,
    similar_names,             // `suggestions` holds the nearest names
    value_after_equals,        // pass the word as the option's value with --name=WORD
    value_after_dashes,        // pass the word typed (the suggestion) as a positional after --
    subcommand_before_dashes,  // the word names a subcommand, but came after --
    option_of_subcommand,      // the option belongs to the command the suggestion names ("yav send")
};

// An outcome of parsing that is not a parse result: a failure of the input, or
// a request for help or the version. It holds what happened, not text: it is
// rendered (render_error) where it is shown, in that place's width and colour.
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

    ErrorKind kind{};
    // The command concerned, named from the root ("yav live start").
    std::string command;
    // The user's word at fault, as typed; shown escaped.
    std::string word;
    // The arguments concerned as messages name them ("--period <PERIOD>").
    std::vector<std::string> arguments;
    // What a value must look like ("a whole number from 0 to 4294967295").
    std::string expected;
    Tip tip = Tip::none;
    // For `similar_names`, the nearest names; for `value_after_equals`, the
    // option the word can be attached to ("--reply-to"); for
    // `value_after_dashes`, the word as typed; for `option_of_subcommand`,
    // the command that declares the option.
    std::vector<std::string> suggestions;
    // A message made whole elsewhere (a conversion after the parse), shown as
    // the error's detail.
    std::string detail;

    // Help and version were asked for; they are printed on stdout and end
    // the program successfully.
    [[nodiscard]] bool is_informational() const {
        return kind == ErrorKind::display_help || kind == ErrorKind::display_version;
    }
    [[nodiscard]] int exit_code() const { return is_informational() ? 0 : 2; }
};

[[nodiscard]] std::string_view kind_name(ErrorKind kind);

}  // namespace yav::argparse
