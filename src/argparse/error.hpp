#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace argparse {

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

// An outcome of parsing that is not a parse result: a failure of the input, or
// a request for help or the version. `message` is complete, ready to print.
struct Error {
    ErrorKind kind{};
    std::string message;

    // Help and version were asked for; they are printed on stdout and end
    // the program successfully.
    [[nodiscard]] bool is_informational() const {
        return kind == ErrorKind::display_help || kind == ErrorKind::display_version;
    }
    [[nodiscard]] int exit_code() const { return is_informational() ? 0 : 2; }
};

[[nodiscard]] std::string_view kind_name(ErrorKind kind);

}  // namespace argparse
