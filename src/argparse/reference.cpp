#include "yav/argparse/reference.hpp"

#include <string_view>
#include <vector>

#include "yav/argparse/help.hpp"

namespace yav::argparse {
namespace {

// Plain text as Markdown shows it: every character that could start markup
// inside a line is escaped, and those that start a block where a line
// starts; a line end becomes a space (a table row is one line).
std::string markdown_text(std::string_view text) {
    constexpr std::string_view markup = "\\`*_[]<>|~&";
    constexpr std::string_view block_markup = "#+-=>!0123456789";
    std::string out;
    if (!text.empty() && block_markup.find(text.front()) != std::string_view::npos) {
        out.push_back('\\');
    }
    for (const char c : text) {
        if (c == '\n') {
            out.push_back(' ');
            continue;
        }
        if (markup.find(c) != std::string_view::npos) {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out;
}

std::string markdown_label(const Arg& arg) {
    if (arg.kind == ArgKind::positional || arg.short_name == '\0') {
        return display_name(arg);
    }
    return std::string{'-', arg.short_name, ',', ' '} + display_name(arg);
}

void append_rows(std::string& out, std::string_view heading, const std::vector<const Arg*>& arguments) {
    if (arguments.empty()) {
        return;
    }
    out.append("\n| ").append(heading).append(" | Description | Default |\n|---|---|---|\n");
    for (const Arg* arg : arguments) {
        out.append("| `").append(markdown_label(*arg)).append("` | ").append(markdown_text(arg->help)).append(" | ");
        if (!arg->default_value.empty()) {
            out.append("`").append(arg->default_value).append("`");
        }
        out.append(" |\n");
    }
}

void append_command(std::string& out, std::vector<const Command*>& path) {
    const Command& command = *path.back();
    out.append("\n## ").append(path_name(path)).append("\n\n");
    out.append(markdown_text(command.about_text())).append("\n\n");
    out.append("Usage: `").append(render_usage(path)).append("`\n");
    std::vector<const Arg*> positionals;
    std::vector<const Arg*> options;
    for (const Arg& arg : command.all_arguments()) {
        (arg.kind == ArgKind::positional ? positionals : options).push_back(&arg);
    }
    append_rows(out, "Argument", positionals);
    append_rows(out, "Option", options);
    const std::vector<const Command*> children = listed_subcommands(command, true);
    if (!children.empty()) {
        out.append("\n| Command | Description |\n|---|---|\n");
        for (const Command* child : children) {
            path.push_back(child);
            // The anchor Markdown gives the heading "yav live start".
            out.append("| [`").append(child->name()).append("`](#").append(path_name(path, "-")).append(") | ");
            out.append(markdown_text(child->about_text())).append(" |\n");
            path.pop_back();
        }
    }
    for (const Command* child : children) {
        path.push_back(child);
        append_command(out, path);
        path.pop_back();
    }
}

}  // namespace

std::string markdown_reference(const Command& root) {
    std::string out = "# " + std::string(root.name()) + " command reference\n\n";
    out.append("Every command `").append(root.name()).append("` shows, as `");
    out.append(root.name()).append(" help COMMAND` shows it. Written from the grammar; do not edit.\n");
    std::vector<const Command*> path{&root};
    append_command(out, path);
    return out;
}

}  // namespace yav::argparse
