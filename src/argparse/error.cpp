#include "yav/argparse/error.hpp"

namespace yav::argparse {

Error::Error() = default;
Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

std::string_view kind_name(ErrorKind kind) {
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
