#include "argparse/manpage.hpp"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "argparse/help.hpp"
#include "argparse/utf8.hpp"

namespace argparse {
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
            std::snprintf(escape.data(), escape.size(), "\\[u%04X]", static_cast<unsigned>(step.code_point));
            out.append(escape.data());
        } else if (step.valid) {
            out.append(text.substr(pos, step.length));
        }
        pos += step.length;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

void append_arguments(std::string& out, const Command& command) {
    for (const Arg& arg : command.all_arguments()) {
        out += ".TP\n";
        std::string label;
        if (arg.kind == ArgKind::positional) {
            label = display_name(arg);
        } else {
            if (arg.short_name != '\0') {
                label = std::string{'-', arg.short_name} + ", ";
            }
            label += display_name(arg);
        }
        out += "\\fB" + roff(label) + "\\fR\n";
        std::string help(arg.help);
        if (!arg.default_value.empty()) {
            help += (help.empty() ? "" : " ") + std::string("[default: ") + std::string(arg.default_value) + "]";
        }
        out += (help.empty() ? std::string("\\&") : roff(help)) + "\n";
    }
}

void append_commands(std::string& out, std::vector<const Command*>& path) {
    const Command& command = *path.back();
    for (const Command& child : command.subcommands()) {
        if (child.is_hidden()) {
            continue;
        }
        path.push_back(&child);
        out += ".SS \"" + roff(path_name(path)) + "\"\n";
        out += roff(child.about_text()) + "\n";
        out += ".PP\n\\fBUsage:\\fR " + roff(render_usage(path)) + "\n";
        append_arguments(out, child);
        append_commands(out, path);
        path.pop_back();
    }
}

}  // namespace

std::string man_page(const Command& root) {
    std::string name(root.name());
    std::string upper;
    for (const char c : name) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    std::vector<const Command*> path{&root};
    std::string out;
    out += ".TH " + roff(upper) + R"( 1 "" ")" + roff(name + " " + std::string(root.version_text())) +
           R"(" "User Commands")" + "\n";
    out += ".SH NAME\n" + roff(name) + " \\- " + roff(root.about_text()) + "\n";
    out += ".SH SYNOPSIS\n\\fB" + roff(name) + "\\fR " + roff(render_usage(path).substr(name.size() + 1)) + "\n";
    out += ".SH DESCRIPTION\n" + roff(root.about_text()) + ".\n";
    out += ".SH OPTIONS\n";
    append_arguments(out, root);
    out += ".SH COMMANDS\n";
    out += "Run \\fB" + roff(name) + " help\\fR \\fICOMMAND\\fR for the help of a command.\n";
    append_commands(out, path);
    if (!root.version_text().empty()) {
        out += ".SH VERSION\n" + roff(std::string(root.version_text())) + "\n";
    }
    return out;
}

}  // namespace argparse
