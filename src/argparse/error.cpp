/*
 * Builds the outcomes that end a parse without a result: failures of the input, and requests for
 * help or the version. The named constructors go through three helpers, so that kind, path and
 * word are set in one place: `made` sets these, `about` adds one argument, and `converting`
 * records a failure of the conversion after the parse. What remains particular to a kind is set by
 * its own constructor afterwards. No message is composed here; command_name and kind_name supply
 * names for whoever shows the error.
 */
#include "yav/argparse/error.hpp"

#include <utility>

#include "yav/argparse/command.hpp"

namespace yav::argparse {
namespace {

Error made(ErrorKind kind, CommandPath path, std::string_view word = {}) {
    Error error;
    error.kind = kind;
    // The path's elements are copied, but they are pointers to commands, so the grammar has to
    // outlive the error: command_name reads the names through them.
    error.path.assign(path.begin(), path.end());
    error.word = word;
    return error;
}

Error about(ErrorKind kind, CommandPath path, ArgumentRef argument, std::string_view word = {}) {
    Error error = made(kind, path, word);
    error.arguments.push_back(argument);
    return error;
}

// The conversion's failures are about the whole command line, so they are
// shown against the root.
Error converting(ErrorKind kind, CommandPath path, ConversionFailure failure) {
    // A path of root, live, start is cut to root alone. The test for an empty path is needed
    // because taking the first 1 of none is out of range; an empty path stays empty.
    Error error = made(kind, path.first(path.empty() ? 0 : 1));
    error.conversion = failure;
    return error;
}

}  // namespace

Error::Error() = default;
Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

Error Error::help(CommandPath path) {
    return made(ErrorKind::display_help, path);
}
// A kind of its own, not display_help, because is_informational does not count it: exit_code gives
// 2 here and 0 for help that was asked for.
Error Error::help_on_empty(CommandPath path) {
    return made(ErrorKind::display_help_on_empty, path);
}
Error Error::version(CommandPath path) {
    return made(ErrorKind::display_version, path);
}
Error Error::invalid_subcommand(CommandPath path, std::string_view word) {
    return made(ErrorKind::invalid_subcommand, path, word);
}
Error Error::unknown_argument(CommandPath path, std::string_view word) {
    return made(ErrorKind::unknown_argument, path, word);
}
// Carries a whole list, so one error can report several missing arguments; `about` takes just one.
// The list is kept in the caller's order.
Error Error::missing_arguments(CommandPath path, std::vector<ArgumentRef> missing) {
    Error error = made(ErrorKind::missing_required_argument, path);
    error.arguments = std::move(missing);
    return error;
}
Error Error::missing_subcommand(CommandPath path) {
    return made(ErrorKind::missing_subcommand, path);
}
Error Error::value_required(CommandPath path, ArgumentRef option, std::string_view next_word) {
    return about(ErrorKind::value_required, path, option, next_word);
}
Error Error::unexpected_value(CommandPath path, ArgumentRef flag, std::string_view value) {
    return about(ErrorKind::unexpected_value, path, flag, value);
}
Error Error::duplicate_argument(CommandPath path, ArgumentRef argument) {
    return about(ErrorKind::duplicate_argument, path, argument);
}
Error Error::invalid_value(CommandPath path, ArgumentRef argument, std::string_view value, Refusal why) {
    Error error = about(ErrorKind::invalid_value, path, argument, value);
    // Set here because no other constructor gives a reason for refusing a value.
    error.refusal = why;
    return error;
}
Error Error::invalid_utf8(CommandPath path, const Arg& argument, std::string_view word) {
    Error error = made(ErrorKind::invalid_utf8, path, word);
    // The caller has the declaration itself and not an ArgumentRef, so one is made from its
    // address; the Arg must therefore outlive the error's use of it.
    error.arguments.push_back({&argument});
    return error;
}
// Shares its kind with missing_arguments, but leaves `arguments` empty and names a field instead.
// Code that handles this kind has to look at `conversion` to tell the two apart.
Error Error::missing_field(CommandPath path, std::string_view field) {
    Error error = converting(ErrorKind::missing_required_argument, path, ConversionFailure::missing_field);
    error.field = field;
    return error;
}
Error Error::missing_subcommand_record(CommandPath path) {
    return converting(ErrorKind::missing_subcommand, path, ConversionFailure::missing_subcommand);
}
Error Error::unknown_subcommand_record(CommandPath path, std::string_view name) {
    Error error = converting(ErrorKind::invalid_subcommand, path, ConversionFailure::unknown_subcommand);
    // Set afterwards, as `converting` takes no word.
    error.word = name;
    return error;
}

std::string Error::command_name() const {
    std::string name;
    for (const Command* command : path) {
        // The space goes in only once the name has text, so root, live, start give "root live
        // start" with no leading space. An empty path gives an empty name.
        name.append(name.empty() ? "" : " ").append(command->name());
    }
    return name;
}

std::string_view kind_name(ErrorKind kind) {
    // Without a default case, a compiler can warn when a new ErrorKind has no name here. The
    // return after the switch covers a value outside the enumerators.
    switch (kind) {
        case ErrorKind::invalid_subcommand: return "InvalidSubcommand";
        case ErrorKind::unknown_argument: return "UnknownArgument";
        case ErrorKind::missing_required_argument: return "MissingRequiredArgument";
        case ErrorKind::missing_subcommand: return "MissingSubcommand";
        case ErrorKind::value_required: return "ValueRequired";
        case ErrorKind::unexpected_value: return "UnexpectedValue";
        case ErrorKind::duplicate_argument: return "DuplicateArgument";
        case ErrorKind::invalid_value: return "InvalidValue";
        case ErrorKind::invalid_utf8: return "InvalidUtf8";
        case ErrorKind::display_help: return "DisplayHelp";
        case ErrorKind::display_version: return "DisplayVersion";
        case ErrorKind::display_help_on_empty: return "DisplayHelpOnEmpty";
    }
    return "Unknown";
}

}  // namespace yav::argparse
