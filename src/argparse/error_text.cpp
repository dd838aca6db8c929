// The words of each kind of error, put together from the error's fields when
// it is shown.
#include <string>

#include "yav/argparse/escape.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/marks.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {
namespace {

// A user's word quoted and kept whole by wrapping; in a tip, the word at
// fault and what to type instead are styled too.
std::string quoted_whole(std::string_view word) {
    return mark::whole(quoted(word));
}

// The quotes stay outside the style: the style's mark goes in after the opening quote and the
// plain mark before the closing one. The word is escaped on its way in, and append_marked later
// turns the marks into ANSI styles, or drops them when colour is off.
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

// A suggestion as the user would type it.
std::string shown(const Suggestion& suggestion) {
    return suggestion.kind == Suggestion::Kind::long_option ? "--" + suggestion.name : suggestion.name;
}

// Each name is its own whole span, so a long list wraps between names and never inside one. The
// comma touches the span before it, so unit_end keeps it with that name rather than starting a
// line with it.
std::string listed(const std::vector<Suggestion>& names) {
    std::string out;
    for (const Suggestion& name : names) {
        out.append(out.empty() ? "" : ", ").append(remedy(shown(name)));
    }
    return out;
}

// The names must not be empty, or the tip would announce a list and show none. The plural is made
// by adding an "s", so the noun given has to form its plural that way. The two spaces and "tip: "
// at the start of the line are what frame_error_line looks for to indent the tip's continuation
// lines under its text.
std::string similar(std::string_view what, const std::vector<Suggestion>& names) {
    if (names.size() == 1) {
        return "\n\n  tip: a similar " + std::string(what) + " exists: " + listed(names);
    }
    return "\n\n  tip: similar " + std::string(what) + "s exist: " + listed(names);
}

// The names are joined bare, without quotes or marks, for the bracketed list of a missing
// subcommand. A short list such as "[subcommands: start, stop]" is kept on one line by unit_end; a
// longer one may wrap between names.
std::string visible_subcommands(const Command& command) {
    std::string out;
    for (const Command* child : listed_subcommands(command, true)) {
        out.append(out.empty() ? "" : ", ").append(child->name());
    }
    return out;
}

// An argument as the user typed it: by its hidden alias, when that is how.
std::string named(const ArgumentRef& argument) {
    if (!argument.by_alias) {
        return display_name(*argument.arg);
    }
    // A copy is changed, not the declared argument, because display_name reads only long_name and
    // the declaration must keep its public name for other messages.
    Arg typed = *argument.arg;
    typed.long_name = typed.hidden_long_alias;
    return display_name(typed);
}

// detail_of calls this for errors of different kinds, including those that carry no argument, so
// an empty list has to give an empty string: front() on an empty vector is undefined.
std::string first_argument(const Error& error) {
    return error.arguments.empty() ? std::string() : named(error.arguments.front());
}

// Returned without quotes or marks, since callers build a longer text around it, such as "-- "
// before it or "=" and a value after it, and style the result as one piece.
std::string first_suggestion(const Error& error) {
    return error.suggestions.empty() ? std::string() : shown(error.suggestions.front());
}

// What a refused value must look like, by why it was refused.
std::string expected(const Error& error) {
    switch (error.refusal) {
        case Refusal::not_of_type:
            // Refusing a value for its type relies on the first argument having a type set, as its
            // own description of what it accepts is used here.
            return error.arguments.empty() ? std::string() : std::string(error.arguments.front().arg->type->expected());
        case Refusal::nul_byte: return "a NUL byte ends a program's argument, so no command line can carry it";
        case Refusal::none: break;
    }
    return {};
}

// The conversion's failures, which only a program can cause.
std::string conversion_detail(const Error& error) {
    switch (error.conversion) {
        case ConversionFailure::missing_field:
            return "the following required argument was not provided: " + error.field;
        case ConversionFailure::missing_subcommand: return "a subcommand is required but one was not provided";
        case ConversionFailure::unknown_subcommand: return "the subcommand '" + error.word + "' wasn't recognized";
        case ConversionFailure::none: break;
    }
    return {};
}

// The text returned still holds marks and has no "error:" prefix, usage or final newline;
// frame_error adds those and wraps it. The path must hold at least one command, because its last
// one is read for subcommand errors.
std::string detail_of(const Error& error, CommandPath path) {
    // A conversion failure wins over the error's kind, which is not looked at when one is set.
    if (error.conversion != ConversionFailure::none) {
        return conversion_detail(error);
    }
    // These three pieces are built before the kind is known, so for some kinds they hold just a
    // pair of quotes and go unused.
    const std::string word = quoted_whole(error.word);
    const std::string argument = mark::whole("'" + first_argument(error) + "'");
    const std::string command = mark::whole("'" + path_name(path) + "'");
    std::string out;
    switch (error.kind) {
        case ErrorKind::invalid_subcommand:
            out = "unrecognized subcommand " + word;
            // The path's last command is the one that was asked for the subcommand. When it has
            // none, the message says so, as in "unrecognized subcommand 'x': 'yav live' has no
            // subcommands".
            if (!path.back()->has_subcommands()) {
                out += ": " + command + " has no subcommands";
            }
            if (error.tip == Tip::similar_names) {
                out += similar("subcommand", error.suggestions);
            } else if (error.tip == Tip::subcommand_before_dashes) {
                // The remedy is the whole command up to the word: a path of yav and live with the
                // word start gives 'yav live start'.
                out += "\n\n  tip: subcommands come before '--': use " + remedy(path_name(path) + " " + error.word);
            }
            return out;
        case ErrorKind::unknown_argument:
            out = "unexpected argument " + word + " found";
            if (error.tip == Tip::similar_names) {
                out += similar("argument", error.suggestions);
            } else if (error.tip == Tip::value_after_dashes) {
                // For a long option named force, the typed form is --force, so the tip names
                // '--force' as the fault and '-- --force' as the remedy.
                const std::string typed = first_suggestion(error);
                out += "\n\n  tip: to pass " + fault(typed) + " as a value, use " + remedy("-- " + typed);
            } else if (error.tip == Tip::option_of_subcommand && !error.owner.empty()) {
                out += "\n\n  tip: " + fault(error.word) + " is an option of " + remedy(path_name(error.owner)) +
                       ": give it after " + mark::whole("'" + std::string(error.owner.back()->name()) + "'");
            } else if (error.tip == Tip::option_of_subcommands) {
                out += "\n\n  tip: " + fault(error.word) + " is an option of " + listed(error.suggestions);
            }
            return out;
        case ErrorKind::missing_required_argument:
            out = "the following required arguments were not provided:";
            // Each argument has a line of its own, indented by two, and is marked whole so that
            // "--port <PORT>" is not split at its space.
            for (const ArgumentRef& missing : error.arguments) {
                out.append("\n  ").append(mark::whole(named(missing)));
            }
            return out;
        case ErrorKind::missing_subcommand:
            return command + " requires a subcommand but one was not provided\n  [subcommands: " +
                   visible_subcommands(*path.back()) + "]";
        case ErrorKind::value_required:
            out = "a value is required for " + argument + " but none was supplied";
            // The suggestion supplies the option's side of the "=": with --level suggested and the
            // word -1, the remedy reads '--level=-1'. Without a suggestion there would be nothing
            // before the sign, so the tip is left out.
            if (error.tip == Tip::value_after_equals && !error.suggestions.empty()) {
                out += "\n\n  tip: to pass " + fault(error.word) + " as a value, use " +
                       remedy(first_suggestion(error) + "=" + error.word);
            }
            return out;
        case ErrorKind::unexpected_value:
            return "unexpected value " + word + " for " + argument + " found; no more were expected";
        case ErrorKind::duplicate_argument: return "the argument " + argument + " cannot be used multiple times";
        case ErrorKind::invalid_value: return "invalid value " + word + " for " + argument + ": " + expected(error);
        case ErrorKind::invalid_utf8: return "invalid UTF-8 was detected in the value " + word + " of " + argument;
        // render_error answers these kinds itself before it asks for a detail; here they would
        // give an empty text.
        case ErrorKind::display_help:
        case ErrorKind::display_help_on_empty:
        case ErrorKind::display_version: break;
    }
    return out;
}

}  // namespace

// Help and version requests travel as errors too, and are rendered as plain output with no
// "error:" prefix or usage frame. The other kinds get their detail first, then the frame around
// it.
std::string render_error(const Error& error, const Command& root, const Style& style) {
    const Command* const root_only[] = {&root};
    // An error with no path is shown as the root command's. The rest of the code takes the first
    // and last command of the path without checking, so it must never be empty.
    const CommandPath path = error.path.empty() ? CommandPath(root_only) : CommandPath(error.path);
    switch (error.kind) {
        case ErrorKind::display_help:
        case ErrorKind::display_help_on_empty: return render_help(path, style);
        // The version comes from the first command of the path, however deep the subcommand that
        // was reached.
        case ErrorKind::display_version: return render_version(*path.front());
        case ErrorKind::invalid_subcommand:
        case ErrorKind::unknown_argument:
        case ErrorKind::missing_required_argument:
        case ErrorKind::missing_subcommand:
        case ErrorKind::value_required:
        case ErrorKind::unexpected_value:
        case ErrorKind::duplicate_argument:
        case ErrorKind::invalid_value:
        case ErrorKind::invalid_utf8: break;
    }
    return frame_error(detail_of(error, path), path, style);
}

}  // namespace yav::argparse
