#include "yav/argparse/manpage.hpp"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/help.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

// Text as roff reads it: backslashes escaped, dashes literal, non-ASCII as
// \[uXXXX], and a line may not start with a control character.
std::string roff(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const utf8::Step step = utf8::decode(text, pos);
        if (step.code_point == U'\\') {
            out.append("\\e");
        } else if (step.code_point == U'-') {
            out.append("\\-");
        } else if (step.code_point >= 0x80 && step.valid) {
            std::array<char, 16> escape{};
            // Pads to at least four hex digits: U+00E9 becomes \[u00E9]. The longest form,
            // \[u10FFFF], is 10 characters and fits the buffer with its terminator.
            std::snprintf(escape.data(), escape.size(), "\\[u%04X]", static_cast<unsigned>(step.code_point));
            out.append(escape.data());
        } else if (step.valid) {
            // An invalid step that gets this far adds nothing, so its bytes are dropped from the
            // page.
            out.append(text.substr(pos, step.length));
        }
        pos += step.length;
    }
    // \& prints nothing but keeps the dot or quote from being read as the start of a request. This
    // covers the start of the text; lines_of covers the lines it breaks later.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// Roff text as lines of at most 80 bytes, broken at spaces (a longer word
// keeps its own line); roff fills them again when it sets the page.
std::string lines_of(std::string_view text) {
    constexpr std::size_t longest_line = 80;
    std::string out;
    std::size_t line_start = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        const std::size_t line_length = out.size() - line_start;
        // The 1 is the joining space. With 75 bytes on the line, a 4-byte word makes exactly 80
        // and stays, while a 5-byte word starts a new line. Escapes count at their written length,
        // and as they contain no spaces a break never splits one.
        if (line_length != 0 && line_length + 1 + word.size() > longest_line) {
            out.push_back('\n');
            line_start = out.size();
        } else if (line_length != 0) {
            out.push_back(' ');
        }
        if (out.size() == line_start && !word.empty() && (word.front() == '.' || word.front() == '\'')) {
            out.append("\\&");  // a line may not start with a control character
        }
        out.append(word);
    }
    return out;
}

// Roff text in which placeholders ("<ID>", "[MODE]", "<COMMAND>") are set
// in italics, as manual pages set them.
std::string with_placeholders(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find_first_of("<[", pos);
        if (open == std::string_view::npos) {
            out += roff(text.substr(pos));
            break;
        }
        const char closing = text[open] == '<' ? '>' : ']';
        const std::size_t close = text.find(closing, open);
        // The capital letter tells a placeholder from other bracketed text: "[OPTIONS]" qualifies,
        // "[default: 500]" does not, and neither does an empty pair.
        const bool placeholder =
            close != std::string_view::npos && close > open + 1 && text[open + 1] >= 'A' && text[open + 1] <= 'Z';
        if (!placeholder) {
            // Writes up to and including the bracket and resumes just after it, so a placeholder
            // further inside is still found.
            out += roff(text.substr(pos, open + 1 - pos));
            pos = open + 1;
            continue;
        }
        out += roff(text.substr(pos, open + 1 - pos)) + "\\fI" + roff(text.substr(open + 1, close - open - 1)) + "\\fR";
        // Stops on the closing bracket, not past it, so the next piece starts with it. In
        // "<ID>..." the rest is ">...", which needs no \& guard as "..." alone would.
        pos = close;
    }
    return out;
}

// Names are bold and values italic: a short name p with the long name period and value PERIOD
// gives \fB\-p\fR, \fB\-\-period\fR <\fIPERIOD\fR>.
std::string label_of(const Arg& arg) {
    if (arg.kind == ArgKind::positional) {
        return with_placeholders(display_name(arg));
    }
    std::string label = "\\fB";
    if (arg.short_name != '\0') {
        label += roff(std::string{'-', arg.short_name}) + "\\fR, \\fB";
    }
    label += roff("--" + std::string(arg.long_name)) + "\\fR";
    if (arg.kind == ArgKind::option) {
        label += " " + with_placeholders("<" + std::string(arg.value_name) + ">");
    }
    return label;
}

// A template so that it accepts both the arguments() of a subcommand and the all_arguments() of
// the root.
template <class Arguments>
void append_arguments(std::string& out, const Arguments& arguments) {
    for (const Arg& arg : arguments) {
        out += ".TP\n" + label_of(arg) + "\n";
        std::string help(arg.help);
        if (!arg.default_value.empty()) {
            help += (help.empty() ? "" : " ") + std::string("[default: ") + std::string(arg.default_value) + "]";
        }
        // .TP takes the next line as its tag and what follows as the body. An argument with
        // neither help nor default gets \& as an invisible body.
        out += (help.empty() ? std::string("\\&") : lines_of(roff(help))) + "\n";
    }
}

void append_usage(std::string& out, CommandPath path) {
    const std::string usage = render_usage(path);
    const std::string name = path_name(path);
    // Relies on render_usage starting with exactly path_name(path): that prefix is cut off and
    // written in bold instead.
    out += "\\fB" + roff(name) + "\\fR" + with_placeholders(usage.substr(name.size())) + "\n";
}

// A synopsis line for the root and for each visible command that has
// subcommands: the levels of the command line.
void append_synopsis(std::string& out, std::vector<const Command*>& path) {
    append_usage(out, path);
    // The parent is read once, before the loop pushes anything, so changing path inside does not
    // disturb the iteration. path must not be empty.
    for (const Command* child : listed_subcommands(*path.back())) {
        if (child->has_subcommands()) {
            // Without this break roff would fill the usage lines into one paragraph.
            out += ".br\n";
            path.push_back(child);
            append_synopsis(out, path);
            path.pop_back();
        }
    }
}

// Goes depth first, so a command comes directly before its own subcommands. The command at the end
// of path on entry gets no section here; for the root, man_page writes the synopsis and options
// itself.
void append_commands(std::string& out, std::vector<const Command*>& path) {
    for (const Command* child : listed_subcommands(*path.back())) {
        path.push_back(child);
        out += ".SS \"" + roff(path_name(path)) + "\"\n";
        out += lines_of(roff(child->about_text())) + "\n";
        out += ".PP\n";
        append_usage(out, path);
        append_arguments(out, child->arguments());
        append_commands(out, path);
        path.pop_back();
    }
}

void append_entry(std::string& out, const ManEntry& entry) {
    out += ".TP\n\\fB" + roff(entry.term) + "\\fR\n" + lines_of(roff(entry.text)) + "\n";
}

// A command line to type, set as it stands, unfilled: filling would break
// it at a space and justifying widen one, so that a copy of it is another
// command. (Not .EX and .EE: groff's .EE turns hyphenation back on.) A
// paragraph break before it, but right after the heading.
void append_command_entry(std::string& out, const ManEntry& entry, bool after_heading) {
    out += std::string(after_heading ? "" : ".PP\n") + ".nf\n\\fB" + roff(entry.term) + "\\fR\n.fi\n.RS\n" +
           lines_of(roff(entry.text)) + "\n.RE\n";
}

// An empty list leaves out the heading too. The heading is copied without escaping, so it must
// already be valid roff.
void append_entries(std::string& out, std::string_view heading, std::span<const ManEntry> entries) {
    if (entries.empty()) {
        return;
    }
    out += ".SH " + std::string(heading) + "\n";
    for (const ManEntry& entry : entries) {
        append_entry(out, entry);
    }
}

void append_man_section(std::string& out, const ManSection& section) {
    out += ".SH " + std::string(section.heading) + "\n";
    if (!section.intro.empty()) {
        out += lines_of(roff(section.intro)) + "\n";
    }
    for (const ManEntry& entry : section.entries) {
        append_command_entry(out, entry, section.intro.empty() && &entry == section.entries.data());
    }
}

// "yav live start" as its page is named: "yav-live-start".
std::string page_name(CommandPath path) {
    return path_name(path, "-");
}

std::string reference_to(CommandPath path) {
    return "\\fB" + roff(page_name(path)) + "\\fR(1)";
}

// The heading and NAME section of the page for the command at `path`, which
// `summary` says in a line. The date as written: mandoc reads
// "2026-12-16", not "2026\-12\-16".
void append_title(std::string& out, CommandPath path, std::string_view date, std::string_view summary) {
    const std::string name = page_name(path);
    std::string upper;
    for (const char c : name) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    const Command& root = *path.front();
    out += ".TH " + roff(upper) + " 1 \"" + std::string(date) + "\" \"" +
           roff(std::string(root.name()) + " " + std::string(root.version_text())) + "\" \"User Commands\"\n";
    // No word is hyphenated: most words on these pages are names, options
    // and commands, which a hyphen at a line's end would make wrong to copy.
    // Lines are then set ragged, as justified lines of long unbroken names
    // would gape.
    out += ".nh\n.ad l\n";
    out += ".SH NAME\n" + lines_of(roff(name) + " \\- " + roff(summary)) + "\n";
}

// A command's about text as its page's NAME line and DESCRIPTION: the first
// sentence, without its full stop, and the sentences after it, if any. A
// full stop inside parentheses ends no sentence.
struct AboutParts {
    std::string_view summary;
    std::string_view rest;
};

AboutParts about_parts(std::string_view about) {
    int depth = 0;
    for (std::size_t pos = 0; pos + 1 < about.size(); ++pos) {
        const char c = about[pos];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == '.' && depth == 0 && about[pos + 1] == ' ') {
            const std::size_t next = about.find_first_not_of(' ', pos + 1);
            return {about.substr(0, pos), next == std::string_view::npos ? std::string_view{} : about.substr(next)};
        }
    }
    return {about.ends_with('.') ? about.substr(0, about.size() - 1) : about, {}};
}

// Every visible command below the one at `path`, depth first, as paths.
void collect_commands(std::vector<std::vector<const Command*>>& out, std::vector<const Command*>& path) {
    for (const Command* child : listed_subcommands(*path.back(), true)) {
        path.push_back(child);
        out.push_back(path);
        collect_commands(out, path);
        path.pop_back();
    }
}

std::vector<std::vector<const Command*>> paged_commands(const Command& root) {
    std::vector<std::vector<const Command*>> paths;
    std::vector<const Command*> path{&root};
    collect_commands(paths, path);
    return paths;
}

std::string command_page(CommandPath path, std::string_view date) {
    std::string out;
    const Command& command = *path.back();
    const AboutParts about = about_parts(command.about_text());
    append_title(out, path, date, about.summary);
    std::vector<const Command*> levels(path.begin(), path.end());
    out += ".SH SYNOPSIS\n";
    append_synopsis(out, levels);
    // Only what the NAME line does not say already.
    if (!about.rest.empty()) {
        out += ".SH DESCRIPTION\n" + lines_of(roff(about.rest)) + "\n";
    }
    std::vector<Arg> positionals;
    std::vector<Arg> options;
    for (const Arg& arg : command.all_arguments()) {
        (arg.kind == ArgKind::positional ? positionals : options).push_back(arg);
    }
    if (!positionals.empty()) {
        out += ".SH ARGUMENTS\n";
        append_arguments(out, positionals);
    }
    out += ".SH OPTIONS\n";
    append_arguments(out, options);
    const std::vector<const Command*> children = listed_subcommands(command, true);
    if (!children.empty()) {
        out += ".SH COMMANDS\n";
        for (const Command* child : children) {
            levels.push_back(child);
            out += ".TP\n" + reference_to(levels) + "\n" + lines_of(roff(child->about_text())) + "\n";
            levels.pop_back();
        }
    }
    // The pages above this one, nearest first.
    out += ".SH SEE ALSO\n";
    for (std::size_t above = path.size() - 1; above > 0; --above) {
        out += reference_to(path.first(above)) + (above > 1 ? ",\n" : "\n");
    }
    return out;
}

}  // namespace

std::vector<ManPage> command_man_pages(const Command& root, std::string_view date) {
    std::vector<ManPage> pages;
    for (const std::vector<const Command*>& path : paged_commands(root)) {
        pages.push_back({page_name(path), command_page(path, date)});
    }
    return pages;
}

std::string man_page(const Command& root, const ManPageText& text) {
    const std::string name(root.name());
    std::vector<const Command*> path{&root};
    std::string out;
    append_title(out, path, text.date, root.about_text());
    out += ".SH SYNOPSIS\n";
    append_synopsis(out, path);
    out += ".SH DESCRIPTION\n" + lines_of(roff(text.description)) + "\n";
    out += ".SH OPTIONS\n";
    append_arguments(out, root.all_arguments());
    out += ".PP\nEvery command takes \\fB\\-h\\fR, \\fB\\-\\-help\\fR.\n";
    out += ".SH COMMANDS\n";
    out += "Run \\fB" + roff(name) + " help\\fR \\fICOMMAND\\fR for the help of a command.\n";
    append_commands(out, path);
    for (const ManSection& section : text.sections) {
        append_man_section(out, section);
    }
    append_entries(out, "EXIT STATUS", text.exit_statuses);
    append_entries(out, "ENVIRONMENT", text.environment);
    // Each command's own page, then the pages the program names.
    std::string see_also;
    for (const std::vector<const Command*>& command : paged_commands(root)) {
        see_also += (see_also.empty() ? "" : ",\n") + reference_to(command);
    }
    if (!text.see_also.empty()) {
        see_also += (see_also.empty() ? "" : ",\n") + roff(text.see_also);
    }
    if (!see_also.empty()) {
        out += ".SH SEE ALSO\n" + see_also + "\n";
    }
    return out;
}

}  // namespace yav::argparse
