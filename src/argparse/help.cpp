#include "yav/argparse/help.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "yav/argparse/marks.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

// Whether the usage line shows [OPTIONS]: only for options the command
// declares, since every command has help.
bool has_options(const Command& command) {
    return std::ranges::any_of(command.arguments(), [](const Arg& arg) { return arg.kind != ArgKind::positional; });
}

std::string positional_label(const Arg& arg) {
    std::string label;
    label.push_back(arg.required ? '<' : '[');
    label.append(arg.value_name);
    label.push_back(arg.required ? '>' : ']');
    if (arg.multiple) {
        label.append("...");
    }
    return label;
}

// The next unit that wrapping keeps whole: a word, a span marked whole (a
// quoted word, spaces and all) with what touches it, or a short bracketed
// group such as "[default: 500]". A long list in brackets still wraps.
std::size_t unit_end(std::string_view text) {
    constexpr std::size_t longest_group = 32;
    std::size_t end = std::string_view::npos;
    int depth = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == mark::whole_begin) {
            ++depth;
        } else if (text[pos] == mark::whole_end) {
            --depth;
        } else if (text[pos] == ' ' && depth <= 0) {
            end = pos;
            break;
        }
    }
    if (!text.empty() && text.front() == '[' && text.substr(0, end).find(']') == std::string_view::npos) {
        const std::size_t close = text.find(']');
        if (close < longest_group) {  // npos, when there is none, is not
            end = text.find(' ', close);
        }
    }
    return end;
}

// ANSI styles for headings, literals, the error prefix and the parts of a
// tip, used only when colour was asked for.
constexpr std::string_view heading_on = "\x1b[1;4m";
constexpr std::string_view literal_on = "\x1b[1m";
constexpr std::string_view error_on = "\x1b[1;31m";
constexpr std::string_view fault_on = "\x1b[31m";
constexpr std::string_view remedy_on = "\x1b[32m";
constexpr std::string_view style_off = "\x1b[0m";

// Appends `text` with its marks made styles, or dropped without colour.
void append_marked(std::string& out, std::string_view text, const Style& style) {
    for (const char c : text) {
        if (!mark::is_mark(c)) {
            out.push_back(c);
        } else if (style.colour) {
            switch (c) {
                case mark::fault: out.append(fault_on); break;
                case mark::remedy: out.append(remedy_on); break;
                case mark::literal: out.append(literal_on); break;
                case mark::plain: out.append(style_off); break;
                default: break;
            }
        }
    }
}

// Appends `word` from `column`, broken onto continuation lines indented by
// `indent` before any character that would pass the width, so that no line
// is wider than the width, and returns the column it ends at. A style in
// force is closed at a break and opened again after the indent, so the
// indent carries none.
std::size_t append_broken(std::string& out, std::string_view word, std::size_t column, std::size_t indent,
                          const Style& style) {
    char in_force = mark::plain;
    for (std::size_t pos = 0; pos < word.size();) {
        if (mark::is_mark(word[pos])) {
            if (word[pos] != mark::whole_begin && word[pos] != mark::whole_end) {
                in_force = word[pos];
            }
            append_marked(out, word.substr(pos, 1), style);
            ++pos;
            continue;
        }
        const utf8::Step step = utf8::decode(word, pos);
        const std::size_t width = step.valid ? utf8::columns(step.code_point) : 1;
        if (column + width > style.width && column > indent) {
            const bool styled = in_force != mark::plain;
            if (styled) {
                append_marked(out, std::string_view(&mark::plain, 1), style);
            }
            out.push_back('\n');
            out.append(indent, ' ');
            if (styled) {
                append_marked(out, std::string_view(&in_force, 1), style);
            }
            column = indent;
        }
        out.append(word.substr(pos, step.length));
        column += width;
        pos += step.length;
    }
    return column;
}

// Appends `text` wrapped at `style.width`, continuation lines indented by
// `indent`; `column` is where the text starts on the current line. A unit
// goes whole onto the next line when it fits there; one wider than a whole
// line is broken, from where the line is when enough of it is left.
void append_wrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
                    const Style& style) {
    // With fewer columns left, a word to break starts on the next line
    // rather than leave a stub of it at the end of this one.
    constexpr std::size_t shortest_piece = 8;
    bool first_word = true;
    while (!text.empty()) {
        const std::size_t space = unit_end(text);
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        const std::size_t word_width = utf8::display_width(word);
        if (!first_word) {
            const bool fits_here = column + 1 + word_width <= style.width;
            const bool fits_alone = indent + word_width <= style.width;
            const bool room_to_break = column + 1 + shortest_piece <= style.width;
            if (!fits_here && column > indent && (fits_alone || !room_to_break)) {
                out.push_back('\n');
                out.append(indent, ' ');
                column = indent;
            } else {
                out.push_back(' ');
                ++column;
            }
        }
        if (column + word_width > style.width) {
            column = append_broken(out, word, column, indent, style);
        } else {
            append_marked(out, word, style);
            column += word_width;
        }
        first_word = false;
    }
}

void append_styled(std::string& out, std::string_view text, std::string_view on, const Style& style) {
    if (style.colour) {
        out.append(on).append(text).append(style_off);
    } else {
        out.append(text);
    }
}

void append_heading(std::string& out, std::string_view heading, const Style& style) {
    append_styled(out, heading, heading_on, style);
}

// "Usage: yav live start [OPTIONS] <ID>", the command in bold, wrapped under
// the command when the line is narrow.
void append_usage_line(std::string& out, CommandPath path, const Style& style) {
    append_heading(out, "Usage:", style);
    out.push_back(' ');
    const std::string name = path_name(path);
    const std::string usage = render_usage(path);
    // The name bold, each of its words whole, so that a narrow line breaks
    // between them, never inside one.
    std::string marked(1, mark::literal);
    for (const Command* command : path) {
        marked.append(marked.size() == 1 ? "" : " ").append(mark::whole(command->name()));
    }
    marked.push_back(mark::plain);
    marked.append(std::string_view(usage).substr(name.size()));
    // Continuation lines are indented by two, no more: the longest name then
    // still fits whole at 20 columns.
    constexpr std::size_t after_heading = 7;  // "Usage: "
    constexpr std::size_t continuation_indent = 2;
    append_wrapped(out, marked, after_heading, continuation_indent, style);
    out.push_back('\n');
}

struct Row {
    std::string label;
    std::string help;
};

void append_section(std::string& out, std::string_view heading, const std::vector<Row>& rows, const Style& style) {
    if (rows.empty()) {
        return;
    }
    std::size_t label_width = 0;
    for (const Row& row : rows) {
        label_width = std::max(label_width, utf8::display_width(row.label));
    }
    const std::size_t help_column = 2 + label_width + 2;
    // Beside the names when the text fits there, or leaves room to read when
    // it wraps; otherwise under its name, on indented lines of its own.
    constexpr std::size_t narrowest_beside = 30;
    constexpr std::size_t below_indent = 10;
    constexpr std::size_t label_indent = 2;
    out.append("\n");
    append_heading(out, heading, style);
    out.append("\n");
    for (const Row& row : rows) {
        out.append(label_indent, ' ');
        // A label too long for the line wraps under itself.
        std::string label(1, mark::literal);
        label.append(row.label).push_back(mark::plain);
        append_wrapped(out, label, label_indent, label_indent + 4, style);
        const bool label_fits = label_indent + utf8::display_width(row.label) <= style.width;
        const bool beside = label_fits && (help_column + utf8::display_width(row.help) <= style.width ||
                                           help_column + narrowest_beside <= style.width);
        if (row.help.empty()) {
        } else if (beside) {
            out.append(help_column - label_indent - utf8::display_width(row.label), ' ');
            append_wrapped(out, row.help, help_column, help_column, style);
        } else {
            out.append("\n").append(below_indent, ' ');
            append_wrapped(out, row.help, below_indent, below_indent, style);
        }
        out.push_back('\n');
    }
}

std::string with_default(std::string_view help, const Arg& arg) {
    std::string text(help);
    if (!arg.default_value.empty()) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.append("[default: ").append(arg.default_value).append("]");
    }
    return text;
}

}  // namespace

std::string display_name(const Arg& arg) {
    if (arg.kind == ArgKind::positional) {
        return positional_label(arg);
    }
    std::string name = "--";
    name.append(arg.long_name);
    if (arg.kind == ArgKind::option) {
        name.append(" <").append(arg.value_name).append(">");
    }
    return name;
}

std::string path_name(CommandPath path, std::string_view separator) {
    std::string name;
    for (const Command* command : path) {
        name.append(name.empty() ? "" : separator).append(command->name());
    }
    return name;
}

std::string render_usage(CommandPath path) {
    std::string usage = path_name(path);
    const Command& command = *path.back();
    if (has_options(command)) {
        usage.append(" [OPTIONS]");
    }
    for (const Arg& arg : command.arguments()) {
        if (arg.kind == ArgKind::positional) {
            usage.append(" ").append(positional_label(arg));
        }
    }
    if (command.has_subcommands()) {
        usage.append(command.requires_subcommand() ? " <COMMAND>" : " [COMMAND]");
    }
    return usage;
}

std::string render_help(CommandPath path, const Style& style) {
    const Command& command = *path.back();
    std::string out;
    if (!command.about_text().empty()) {
        append_wrapped(out, command.about_text(), 0, 0, style);
        out.append("\n\n");
    }
    append_usage_line(out, path, style);

    std::vector<Row> commands;
    for (const Command* child : listed_subcommands(command)) {
        commands.push_back(Row{std::string(child->name()), std::string(child->about_text())});
    }
    append_section(out, "Commands:", commands, style);

    std::vector<Row> positionals;
    std::vector<Row> options;
    for (const Arg& arg : command.all_arguments()) {
        if (arg.kind == ArgKind::positional) {
            positionals.push_back(Row{positional_label(arg), with_default(arg.help, arg)});
        } else {
            std::string label = arg.short_name != '\0' ? std::string{'-', arg.short_name, ',', ' '} : "    ";
            label.append(display_name(arg));
            options.push_back(Row{std::move(label), with_default(arg.help, arg)});
        }
    }
    append_section(out, "Arguments:", positionals, style);
    append_section(out, "Options:", options, style);
    return out;
}

std::string render_version(const Command& root) {
    std::string out(root.name());
    out.append(" ").append(root.version_text()).append("\n");
    return out;
}

std::string frame_error_line(std::string_view detail, const Style& style) {
    std::string out;
    append_styled(out, "error:", error_on, style);
    // Each line of the detail wraps to the width under its own indent, and
    // no continuation starts at the margin, where it could pass for a
    // message of its own: the first line continues under its text, a tip
    // under the tip's text, any other indented line just inside its indent.
    constexpr std::size_t after_prefix = 7;  // "error: "
    constexpr std::string_view tip = "tip: ";
    std::size_t column = after_prefix;
    while (!detail.empty()) {
        const std::size_t end = detail.find('\n');
        const std::string_view line = detail.substr(0, end);
        const std::size_t indent = line.find_first_not_of(' ');
        out.append(column == 0 ? "" : " ").append(line.substr(0, indent == std::string_view::npos ? 0 : indent));
        if (indent != std::string_view::npos) {
            const std::string_view text = line.substr(indent);
            std::size_t under = indent + 1;
            if (column != 0) {
                under = after_prefix;
            } else if (text.starts_with(tip)) {
                under = indent + tip.size();
            }
            append_wrapped(out, text, column + indent, under, style);
        }
        detail = end == std::string_view::npos ? std::string_view{} : detail.substr(end + 1);
        if (end != std::string_view::npos) {
            out.push_back('\n');
            column = 0;
        }
    }
    out.push_back('\n');
    return out;
}

std::string frame_error(std::string_view detail, CommandPath path, const Style& style) {
    std::string out = frame_error_line(detail, style);
    out.push_back('\n');
    append_usage_line(out, path, style);
    out.append("\n");
    std::string closing = "For more information, try ";
    closing.append(mark::whole("'" + std::string(1, mark::literal) + path_name(path) + " --help" + mark::plain + "'."));
    append_wrapped(out, closing, 0, 2, style);
    out.append("\n");
    return out;
}

}  // namespace yav::argparse
