// The words of each kind of error, put together from the error's fields when
// it is shown.
#include <string>

#include "yav/argparse/escape.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/marks.hpp"

namespace yav::argparse {
namespace {

// A user's word quoted and kept whole by wrapping; in a tip, the word at
// fault and what to type instead are styled too.
std::string quoted_whole(std::string_view word) {
    return mark::whole(quoted(word));
}

std::string styled_quoted(std::string_view word, char style) {
    std::string inner(1, style);
    append_escaped(inner, word);
    inner.push_back(mark::plain);
    return mark::whole("'" + inner + "'");
}

std::string fault(std::string_view word) {
    return styled_quoted(word, mark::fault);
}
std::string remedy(std::string_view text) {
    return styled_quoted(text, mark::remedy);
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out.append(out.empty() ? "" : ", ").append(remedy(name));
    }
    return out;
}

std::string similar(std::string_view what, const std::vector<std::string>& names) {
    if (names.size() == 1) {
        return "\n\n  tip: a similar " + std::string(what) + " exists: " + listed(names);
    }
    return "\n\n  tip: similar " + std::string(what) + "s exist: " + listed(names);
}

std::string visible_subcommands(const Command& command) {
    std::string out;
    for (const Command* child : listed_subcommands(command, true)) {
        out.append(out.empty() ? "" : ", ").append(child->name());
    }
    return out;
}

std::string first_argument(const Error& error) {
    return error.arguments.empty() ? std::string() : error.arguments.front();
}

std::string first_suggestion(const Error& error) {
    return error.suggestions.empty() ? std::string() : error.suggestions.front();
}

std::string detail_of(const Error& error, CommandPath path) {
    if (!error.detail.empty()) {
        return error.detail;
    }
    const std::string word = quoted_whole(error.word);
    const std::string argument = mark::whole("'" + first_argument(error) + "'");
    const std::string command = mark::whole("'" + path_name(path) + "'");
    std::string out;
    switch (error.kind) {
        case ErrorKind::invalid_subcommand:
            out = "unrecognized subcommand " + word;
            if (!path.back()->has_subcommands()) {
                out += ": " + command + " has no subcommands";
            }
            if (error.tip == Tip::similar_names) {
                out += similar("subcommand", error.suggestions);
            } else if (error.tip == Tip::subcommand_before_dashes) {
                out += "\n\n  tip: subcommands come before '--': use " + remedy(path_name(path) + " " + error.word);
            }
            return out;
        case ErrorKind::unknown_argument:
            out = "unexpected argument " + word + " found";
            if (error.tip == Tip::similar_names) {
                out += similar("argument", error.suggestions);
            } else if (error.tip == Tip::value_after_dashes) {
                const std::string typed = first_suggestion(error);
                out += "\n\n  tip: to pass " + fault(typed) + " as a value, use " + remedy("-- " + typed);
            } else if (error.tip == Tip::option_of_subcommand) {
                const std::string owner = first_suggestion(error);
                out += "\n\n  tip: " + fault(error.word) + " is an option of " + remedy(owner) + ": give it after " +
                       mark::whole("'" + owner.substr(owner.rfind(' ') + 1) + "'");
            }
            return out;
        case ErrorKind::missing_required_argument:
            out = "the following required arguments were not provided:";
            for (const std::string& name : error.arguments) {
                out.append("\n  ").append(mark::whole(name));
            }
            return out;
        case ErrorKind::missing_subcommand:
            return command + " requires a subcommand but one was not provided\n  [subcommands: " +
                   visible_subcommands(*path.back()) + "]";
        case ErrorKind::value_required:
            out = "a value is required for " + argument + " but none was supplied";
            if (error.tip == Tip::value_after_equals && !error.suggestions.empty()) {
                out += "\n\n  tip: to pass " + fault(error.word) + " as a value, use " +
                       remedy(error.suggestions.front() + "=" + error.word);
            }
            return out;
        case ErrorKind::unexpected_value:
            return "unexpected value " + word + " for " + argument + " found; no more were expected";
        case ErrorKind::duplicate_argument: return "the argument " + argument + " cannot be used multiple times";
        case ErrorKind::invalid_value: return "invalid value " + word + " for " + argument + ": " + error.expected;
        case ErrorKind::invalid_utf8:
            if (error.arguments.empty()) {
                return "invalid UTF-8 was detected in the word " + word;
            }
            return "invalid UTF-8 was detected in the value " + word + " of " + argument;
        case ErrorKind::display_help:
        case ErrorKind::display_help_on_empty:
        case ErrorKind::display_version: break;
    }
    return out;
}

}  // namespace

std::string render_error(const Error& error, const Command& root, const Style& style) {
    const std::vector<const Command*> path = find_path(root, error.command);
    switch (error.kind) {
        case ErrorKind::display_help:
        case ErrorKind::display_help_on_empty: return render_help(path, style);
        case ErrorKind::display_version: return render_version(root);
        default: return frame_error(detail_of(error, path), path, style);
    }
}

}  // namespace yav::argparse
