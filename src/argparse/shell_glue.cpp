#include "yav/argparse/shell_glue.hpp"

#include <array>
#include <utility>

#include "shells/bash_script.hpp"
#include "shells/elvish_script.hpp"
#include "shells/fish_script.hpp"
#include "shells/nushell_script.hpp"
#include "shells/zsh_script.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/shell_answer.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

// The scripts (argparse/shells/), with @COMMAND@, @FUNCTION@ (the command
// name as an identifier), @PROGRAM@ (quoted for the shell) and @VARIABLE@
// filled in.

// The program as a nushell string, with nushell's escapes for a quote, a
// backslash and every character a terminal would not show as itself (so not
// in the single quotes the other shells get). No nushell string holds a path
// that is not UTF-8: the command is then found on PATH.
std::string nushell_program(const CompletionGlue& glue) {
    std::string out;
    if (!append_nushell_string(out, glue.program)) {
        out.clear();
        static_cast<void>(append_nushell_string(out, glue.command));
    }
    return out;
}

// `text` in single quotes for a shell; `escape` gives what a character the
// quotes cannot hold is written as, or nothing for one they can.
std::string single_quoted(std::string_view text, std::string_view (*escape)(char)) {
    // An empty escape means the character stands as it is, so an escape function cannot drop one.
    // With posix_escape, it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : text) {
        const std::string_view escaped = escape(c);
        if (escaped.empty()) {
            out.push_back(c);
        } else {
            out.append(escaped);
        }
    }
    return out + "'";
}

// POSIX shells: a quote ends the quotes, an escaped one, and opens them again.
std::string_view posix_escape(char c) {
    // The escape functions return views of string literals, which last as long as the program, so
    // no view outlives its text.
    return c == '\'' ? "'\\''" : "";
}
// fish: a backslash escapes a quote or a backslash inside them.
std::string_view fish_escape(char c) {
    if (c == '\'') {
        return "\\'";
    }
    // Without this, a backslash at the end of the text would escape the closing quote and leave
    // the string open.
    return c == '\\' ? "\\\\" : "";
}
// elvish: a quote is doubled.
std::string_view elvish_escape(char c) {
    return c == '\'' ? "''" : "";
}

// The program's path as each shell's script names it: in the shell's single
// quotes, or, when it holds what a terminal would not show as itself (a
// control, a bidirectional mark, a byte that is not UTF-8), with each such
// byte escaped, so that printing the script shows nothing raw and the shell
// still reads the very path: $'...' in bash and zsh, fish's \XHH between
// single-quoted runs, an elvish double-quoted string's \xHH.
struct PathPiece {
    std::size_t length;  // one character, or one byte that is not UTF-8
    bool raw;
};

PathPiece path_piece_at(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        return {1, c < 0x20 || c == 0x7F};
    }
    const utf8::Step step = utf8::decode(text, pos);
    return {step.length, !step.valid || is_escaped(step.code_point)};
}

bool holds_raw(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const PathPiece piece = path_piece_at(text, pos);
        if (piece.raw) {
            return true;
        }
        pos += piece.length;
    }
    return false;
}

void append_hex_byte(std::string& out, std::string_view prefix, char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(byte);
    out.append(prefix).push_back(digits[b >> 4U]);
    out.push_back(digits[b & 0xFU]);
}

// `text` as one word: printable runs quoted by `quote`, each raw byte
// written by `byte`, inside `open` and `close`.
template <class Quote, class Byte>
std::string with_raw_escaped(std::string_view text, std::string_view open, std::string_view close, Quote quote,
                             Byte byte) {
    std::string out(open);
    std::size_t run = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const PathPiece piece = path_piece_at(text, pos);
        if (piece.raw) {
            quote(out, text.substr(run, pos - run));
            for (const char b : text.substr(pos, piece.length)) {
                byte(out, b);
            }
            run = pos + piece.length;
        }
        pos += piece.length;
    }
    quote(out, text.substr(run));
    return out.append(close);
}

std::string program_for(Shell shell, std::string_view path) {
    const auto inside = [](std::string_view specials) {
        return [specials](std::string& out, std::string_view run) {
            for (const char c : run) {
                if (specials.find(c) != std::string_view::npos) {
                    out.push_back('\\');
                }
                out.push_back(c);
            }
        };
    };
    switch (shell) {
        case Shell::bash:
        case Shell::zsh:
            if (!holds_raw(path)) {
                return single_quoted(path, posix_escape);
            }
            return with_raw_escaped(path, "$'", "'", inside("'\\"),
                                    [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
        case Shell::fish:
            if (!holds_raw(path)) {
                return single_quoted(path, fish_escape);
            }
            return with_raw_escaped(
                path, "", "",
                [](std::string& out, std::string_view run) {
                    if (!run.empty()) {
                        out.append(single_quoted(run, fish_escape));
                    }
                },
                [](std::string& out, char b) { append_hex_byte(out, "\\X", b); });
        case Shell::elvish:
            if (!holds_raw(path)) {
                return single_quoted(path, elvish_escape);
            }
            return with_raw_escaped(path, "\"", "\"", inside("\"\\"),
                                    [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
        case Shell::nushell: break;
    }
    return {};
}

// The command name as shell function names allow it.
std::string identifier(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Compared byte by byte against ASCII ranges, so the locale plays no part: "my-tool" gives
        // "my_tool", and a character of two UTF-8 bytes gives two underscores. A leading digit may
        // stay because the templates put an underscore before the name.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out.push_back(plain ? c : '_');
    }
    return out;
}

// Copies the pattern in a single pass, consuming it from the front. Inserted values are not
// scanned again, so a program path that happens to contain "@COMMAND@" comes out unchanged. No
// marker is a prefix of another, so the order of the fields does not matter.
std::string filled(std::string_view pattern, const std::array<std::pair<std::string_view, std::string>, 4>& fields) {
    std::string out;
    while (!pattern.empty()) {
        const std::size_t at = pattern.find('@');
        // When no '@' is left, at is npos and substr takes the whole remainder, so the tail is
        // copied before the loop ends.
        out.append(pattern.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        pattern.remove_prefix(at);
        bool replaced = false;
        for (const auto& [name, value] : fields) {
            if (pattern.starts_with(name)) {
                out.append(value);
                pattern.remove_prefix(name.size());
                replaced = true;
                break;
            }
        }
        // The scripts have '@' signs of their own, as in "${words[@]}". Such a sign is copied and
        // stepped over; if it stayed in the pattern, the next find would stop at it again and the
        // loop would not end.
        if (!replaced) {
            out.push_back('@');
            pattern.remove_prefix(1);
        }
    }
    return out;
}

constexpr std::array shell_names{std::string_view("bash"), std::string_view("zsh"), std::string_view("fish"),
                                 std::string_view("elvish"), std::string_view("nushell")};

}  // namespace

std::optional<Shell> shell_named(std::string_view name) {
    // Only the exact lower-case name matches: "Bash" or "/bin/bash" gives nullopt.
    for (std::size_t index = 0; index < shell_names.size(); ++index) {
        if (shell_names[index] == name) {
            return static_cast<Shell>(index);
        }
    }
    return std::nullopt;
}

std::string_view shell_name(Shell shell) {
    // at() checks the range, so a value that is no enumerator throws std::out_of_range instead of
    // reading past the array.
    return shell_names.at(static_cast<std::size_t>(shell));
}

std::string registration_script(Shell shell, const CompletionGlue& glue) {
    std::string_view pattern;
    std::string program;
    switch (shell) {
        case Shell::bash:
            pattern = scripts::bash;
            program = program_for(shell, glue.program);
            break;
        case Shell::zsh:
            pattern = scripts::zsh;
            program = program_for(shell, glue.program);
            break;
        case Shell::fish:
            pattern = scripts::fish;
            program = program_for(shell, glue.program);
            break;
        case Shell::elvish:
            pattern = scripts::elvish;
            program = program_for(shell, glue.program);
            break;
        case Shell::nushell:
            pattern = scripts::nushell;
            program = nushell_program(glue);
            break;
    }
    return filled(pattern, {{{"@COMMAND@", std::string(glue.command)},
                             {"@FUNCTION@", identifier(glue.command)},
                             {"@PROGRAM@", std::move(program)},
                             {"@VARIABLE@", std::string(glue.variable)}}});
}

}  // namespace yav::argparse
