// fish: its script (fish.fish) hands the line up to the cursor on standard
// input, and fish quotes each candidate itself as it inserts it.
#include "yav/argparse/shells/fish.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shells/fish_script.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/numbers.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/utf8.hpp"

// Read in two steps, as fish reads: its tokenizer finds where each word
// ends, taking a backslash and whatever follows as a pair; only then is the
// word's text unescaped, where an escape may take more than that pair
// (\c\ is one escape, so in `\c\'` the quote opens). Reading both at once
// gets one of them wrong.
//
// Marked cold as the other answers to a TAB are: see shell_quoting.cpp.
namespace yav::argparse {
namespace fish {
namespace {

// What fish skips where a word may begin: iswspace() in a UTF-8 locale of
// glibc, the line break aside (it ends a command). Inside a word only ' ',
// '\t' and '\r' end it.
[[gnu::cold]] bool is_blank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x205F ||
           c == 0x3000;
}

// Whether `c` goes on a word outside quotes and brackets. A '&' does when
// what follows it does (so `a&b` is a word, `a&>f` a word and a redirection).
[[gnu::cold]] bool is_word_character(char c, std::optional<char> next) {
    constexpr std::string_view ends = std::string_view(" \t\r\n;|<>\0", 9);
    if (c == '&') {
        return next.has_value() && *next != '&' && ends.find(*next) == std::string_view::npos;
    }
    return ends.find(c) == std::string_view::npos;
}

// After these a '#' starts a comment, even inside a word: (, or what ends a
// word outside brackets (escaped or not).
[[gnu::cold]] bool begins_comment_after(char c, std::optional<char> next) {
    return c == '(' || !is_word_character(c, next);
}

// Where the quote at `pos` closes, by the tokenizer: a backslash in it
// pairs with what follows, and "$( closes a double quote for the command
// inside. npos when it never closes.
[[gnu::cold]] std::size_t quote_end(std::string_view line, std::size_t pos, char quote) {
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '\\') {
            ++pos;
        } else if (c == quote || (quote == '"' && c == '$' && pos + 1 < line.size() && line[pos + 1] == '(')) {
            return pos;
        }
    }
    return std::string_view::npos;
}

// Where the word starting at `start` ends, or nullopt for a ')' or '}'
// that closes nothing open (fish refuses the line). Blanks and separators
// end it only outside (...), {...} and [...]; a '[' that begins the word
// opens nothing; a quote still open runs to the end of the line.
[[gnu::cold]] std::optional<std::size_t> word_end(std::string_view line, std::size_t start) {
    std::string expecting;  // the closing ')' and '}' awaited, innermost last
    std::size_t parentheses = 0;
    // For each "$( open, the count of open parentheses outside it: its ')'
    // goes back into the double quote.
    std::vector<std::size_t> quoted_commands;
    bool brackets = false;
    auto next_of = [&](std::size_t pos) {
        return pos + 1 < line.size() ? std::optional<char>(line[pos + 1]) : std::nullopt;
    };
    // Past the quote at `pos`: false when it runs to the end of the line.
    auto skip_quote = [&](std::size_t& pos, char quote) {
        pos = quote_end(line, pos, quote);
        if (pos == std::string_view::npos) {
            return false;
        }
        if (line[pos] == '$') {
            quoted_commands.push_back(parentheses);
        }
        return true;
    };
    std::size_t pos = start;
    bool after_delimiter = true;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '\\') {
            // A pair, whatever follows; at the end, the cursor is after it.
            if (pos + 1 < line.size()) {
                ++pos;
                after_delimiter = begins_comment_after(line[pos], next_of(pos));
                ++pos;
                continue;
            }
            return line.size();
        }
        if (c == '#' && after_delimiter) {
            // A comment, to the line break, which stays in the word.
            pos = std::min(line.find('\n', pos), line.size());
            after_delimiter = false;
            continue;
        }
        if (c == '(' || c == '{') {
            expecting.push_back(c == '(' ? ')' : '}');
            parentheses += c == '(' ? 1 : 0;
        } else if (c == ')' || c == '}') {
            if (expecting.empty() || expecting.back() != c) {
                return std::nullopt;
            }
            expecting.pop_back();
            if (c == ')') {
                --parentheses;
                if (!quoted_commands.empty() && quoted_commands.back() == parentheses) {
                    quoted_commands.pop_back();
                    if (!skip_quote(pos, '"')) {
                        return line.size();
                    }
                }
            }
        } else if (c == '[') {
            brackets = brackets || pos != start;
        } else if (c == ']') {
            brackets = false;
        } else if (c == '\'' || c == '"') {
            if (!skip_quote(pos, c)) {
                return line.size();
            }
        } else if (expecting.empty() && !brackets && !is_word_character(c, next_of(pos))) {
            return pos;
        }
        after_delimiter = begins_comment_after(line[pos], next_of(pos));
        ++pos;
    }
    return pos;
}

// The characters fish keeps for its own use: an escape for one is refused.
[[gnu::cold]] bool is_reserved(std::uint32_t c) {
    return (c >= 0xF600 && c <= 0xF6FF) || (c >= 0xFDD0 && c <= 0xFDEF);
}

struct Escape {
    std::string bytes;
    std::size_t length;  // of what follows the backslash
};

// An unquoted escape, `text` starting after the backslash (not empty), or
// nullopt for one fish refuses.
[[gnu::cold]] std::optional<Escape> read_fish_escape(std::string_view text) {
    constexpr std::string_view letters = "abefnrtv";
    constexpr std::string_view values = "\a\b\x1b\f\n\r\t\v";
    const char c = text.front();
    if (const std::size_t at = letters.find(c); at != std::string_view::npos) {
        return Escape{std::string(1, values[at]), 1};
    }
    if (c == '\n') {
        return Escape{"", 1};  // the line goes on
    }
    if (c == 'x' || c == 'X') {
        // A byte: \xc3\xa9 is é, and \xff passes as the byte it is.
        const auto [value, count] = leading_digits(text.substr(1), 2, 16);
        return count == 0 ? std::nullopt : std::optional(Escape{std::string(1, static_cast<char>(value)), count + 1});
    }
    if (c >= '0' && c <= '7') {
        const auto [value, count] = leading_digits(text, 3, 8);
        return value > 0x7F ? std::nullopt : std::optional(Escape{std::string(1, static_cast<char>(value)), count});
    }
    if (c == 'u' || c == 'U') {
        const auto [value, count] = leading_digits(text.substr(1), c == 'u' ? 4 : 8, 16);
        if (count == 0 || value > 0x10FFFF || is_reserved(value)) {
            return std::nullopt;
        }
        if (value >= 0xD800 && value <= 0xDFFF) {
            return Escape{"", count + 1};  // a surrogate: no character, nothing passed
        }
        return Escape{utf8::encode(static_cast<char32_t>(value)), count + 1};
    }
    if (c == 'c') {
        // The control key with the character after it, whichever it is (a
        // backslash too): A to ` give 1 to 32, and a to U+0081 (past DEL)
        // give 1 to 33.
        if (text.size() < 2) {
            return std::nullopt;
        }
        const utf8::Step key = utf8::decode(text, 1);
        if (!key.valid) {
            return std::nullopt;
        }
        if (key.code_point >= 'A' && key.code_point <= '`') {
            return Escape{std::string(1, static_cast<char>(key.code_point - 'A' + 1)), 1 + key.length};
        }
        if (key.code_point >= 'a' && key.code_point <= 0x81) {
            return Escape{std::string(1, static_cast<char>(key.code_point - 'a' + 1)), 1 + key.length};
        }
        return std::nullopt;
    }
    return Escape{std::string(1, c), 1};
}

// A word's text with its quotes and escapes removed, as fish's unescaping
// reads it (quotes toggle afresh: `"a$(echo "b")"` is a$(echo b)), or
// nullopt when fish refuses an escape. A backslash left alone at the end
// escapes nothing yet at the cursor, and is refused before it. The word
// ends at a NUL (\x00, \0, \u0000) as an argument does.
[[gnu::cold]] std::optional<std::string> unescape(std::string_view text, bool at_cursor) {
    std::string value;
    char quote = '\0';
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (c == '\\' && pos + 1 == text.size()) {
            if (!at_cursor) {
                return std::nullopt;
            }
            break;
        }
        if (quote == '\'') {
            if (c == '\\' && (next == '\'' || next == '\\')) {
                value.push_back(next);
                ++pos;
            } else if (c == '\'') {
                quote = '\0';
            } else {
                value.push_back(c);
            }
        } else if (quote == '"') {
            if (c == '\\' && (next == '"' || next == '\\' || next == '$' || next == '\n')) {
                if (next != '\n') {
                    value.push_back(next);
                }
                ++pos;
            } else if (c == '"') {
                quote = '\0';
            } else {
                value.push_back(c);
            }
        } else if (c == '\\') {
            const std::optional<Escape> escape = read_fish_escape(text.substr(pos + 1));
            if (!escape) {
                return std::nullopt;
            }
            value.append(escape->bytes);
            pos += escape->length;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            value.push_back(c);
        }
    }
    if (const std::size_t nul = value.find('\0'); nul != std::string::npos) {
        value.resize(nul);
    }
    return value;
}

// The operator of a redirection at the start of `text` (2>, >>, >&, >?,
// <, <&, &>, &>>?, ...) or of a pipe (|, >|, 2>|, &|), and its length.
struct Operator {
    std::size_t length;
    bool pipe;
};
[[gnu::cold]] std::optional<Operator> operator_at(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    auto take = [&](char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    if (take('>')) {
        take('>');
        if (take('|')) {
            return Operator{at, true};
        }
        if (!take('&')) {
            take('?');
        }
        return Operator{at, false};
    }
    if (take('<')) {
        take('&');
        return Operator{at, false};
    }
    if (take('&')) {
        if (take('|')) {
            return Operator{at, true};
        }
        if (take('>')) {
            take('>');
            take('?');
            return Operator{at, false};
        }
    }
    if (take('|')) {
        if (at == 1) {
            take('|');
            return Operator{at, true};
        }
    }
    return std::nullopt;
}

enum class Kind { word, redirection, end };

struct Token {
    Kind kind;
    std::size_t begin;
    std::size_t end;
};

// The next word or redirection from `pos`, past blanks, escaped line
// breaks, comments and what separates commands; nullopt where fish's
// tokenizer stops with an error.
[[gnu::cold]] std::optional<Token> next_token(std::string_view line, std::size_t pos) {
    while (pos < line.size()) {
        const char c = line[pos];
        const std::string_view rest = line.substr(pos);
        if (c == '#') {
            pos = std::min(line.find('\n', pos), line.size());
        } else if (rest.starts_with("\\\n")) {
            pos += 2;
        } else if (const utf8::Step step = utf8::decode(line, pos); step.valid && is_blank(step.code_point)) {
            pos += step.length;
        } else if (const std::optional<Operator> op = operator_at(rest); op && op->pipe) {
            pos += op->length;
        } else if (op) {
            return Token{Kind::redirection, pos, pos + op->length};
        } else if (c == ';' || c == '\n' || c == '\0' || c == '&') {
            pos += rest.starts_with("&&") ? 2U : 1U;  // an end of a command, a background job, &&
        } else {
            const std::optional<std::size_t> end = word_end(line, pos);
            if (!end) {
                return std::nullopt;
            }
            return Token{Kind::word, pos, *end};
        }
    }
    return Token{Kind::end, pos, pos};
}

}  // namespace
}  // namespace fish

[[gnu::cold]] FishLine read_fish_line(std::string_view line) {
    // The reader's steps are the fish module's own.
    using namespace fish;  // NOLINT(google-build-using-namespace)
    FishLine read;
    std::size_t pos = 0;
    bool target_next = false;
    while (true) {
        const std::optional<Token> token = next_token(line, pos);
        if (!token || (target_next && token->kind == Kind::redirection)) {
            return {};  // fish refuses the line: nothing is offered
        }
        if (token->kind == Kind::end) {
            read.words.emplace_back();  // none begun yet, or the cursor is after a redirection
            return read;
        }
        pos = token->end;
        if (token->kind == Kind::redirection) {
            target_next = true;
            continue;
        }
        const bool last = token->end == line.size();
        std::optional<std::string> value = unescape(line.substr(token->begin, token->end - token->begin), last);
        if (!value) {
            return {};
        }
        if (target_next) {
            target_next = false;
            if (last) {
                read.words.emplace_back();  // the cursor is in a redirection's target
                return read;
            }
            continue;
        }
        read.words.push_back(std::move(*value));
        if (last) {
            read.typed = line.substr(token->begin);
            return read;
        }
    }
}

}  // namespace yav::argparse

namespace yav::argparse {
namespace fish {
namespace {

// A backslash escapes a quote or a backslash inside single quotes.
[[gnu::cold]] std::string_view escape_in_quotes(char c) {
    if (c == '\'') {
        return "\\'";
    }
    return c == '\\' ? "\\\\" : "";
}

// In single quotes, or, where the path holds what a terminal would not show
// as itself, with each such byte as \XHH between single-quoted runs.
[[gnu::cold]] std::string program(const CompletionGlue& glue) {
    if (!holds_raw(glue.program)) {
        return single_quoted(glue.program, escape_in_quotes);
    }
    return with_raw_escaped(
        glue.program, "", "",
        [](std::string& out, std::string_view run) {
            if (!run.empty()) {
                out.append(single_quoted(run, escape_in_quotes));
            }
        },
        [](std::string& out, char b) { append_hex_byte(out, "\\X", b); });
}

// The line up to the cursor (`commandline -pc`, its line break aside) read
// into the words fish will pass: having fish split a long line into words
// costs a TAB more than all the rest.
[[gnu::cold]] CompletionRequest read_request(std::span<const std::string_view> words,
                                             std::optional<std::string_view> line) {
    if (!line) {
        return request_of_words(words);
    }
    std::string_view text = *line;
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    FishLine read = read_fish_line(text);
    CompletionRequest request;
    request.typed = read.typed;
    for (std::string& word : read.words) {
        request.words.push_back(request.read.emplace_front(std::move(word)));
    }
    return request;
}

// fish shows a candidate starting with '.' only once a '.' is typed, so a
// name starting with '-' goes in after the folder's absolute path, not "./".
[[gnu::cold]] std::string before_dash_name() {
    std::string folder = working_folder();
    if (folder.empty()) {
        return dot_slash();
    }
    return folder.ends_with('/') ? folder : folder + "/";
}

// For the script's printf %b: fish quotes the candidate itself when
// inserting it, but shows a non-ASCII character raw, so a candidate holding
// one the escaping table escapes is not offered. Nor is one holding a TAB:
// fish ends a candidate at the first TAB (what follows is its description),
// and escapes whatever it is given, so no form of the TAB survives.
[[gnu::cold]] std::optional<std::string> text_for(std::string_view candidate) {
    if (candidate.find('\t') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string out;
    bool fits = true;
    for_each_piece(candidate, [&](const Piece& piece) {
        if (piece.sort == Sort::unprintable) {
            fits = false;
        } else if (piece.sort == Sort::control) {
            append_c_escape(out, piece.bytes);
        } else {
            if (piece.bytes == "\\") {
                out.push_back('\\');
            }
            out.append(piece.bytes);
        }
    });
    return fits ? std::optional<std::string>(std::move(out)) : std::nullopt;
}

// Only backslashes and controls escaped, read back with printf %b. fish
// inserts a candidate's leading '~' bare, where it expands: such a
// candidate is offered only after a quote or an escape that keeps the '~'
// typed as it is ('~ or \~), that is when `typed` starts with another
// character.
[[gnu::cold]] std::string render(std::span<const Candidate> candidates, std::string_view typed,
                                 std::optional<std::string_view> /*replaced*/) {
    const bool keeps_tilde = !typed.empty() && typed.front() != '~';
    return answer_of(candidates, [&](std::string& out, const Candidate& candidate) {
        if (candidate.text.starts_with('~') && !keeps_tilde) {
            return;
        }
        if (const std::optional<std::string> text = text_for(candidate.text)) {
            append_line(out, candidate, *text);
        }
    });
}

}  // namespace
}  // namespace fish

extern constexpr ShellModule fish_shell{
    .name = "fish",
    .script = scripts::fish,
    .program = fish::program,
    .asks = Asks::words_or_line,
    .read_request = fish::read_request,
    // fish's own file completion takes no prefix.
    .lists_files = lists_files_where_dashed,
    .before_dash_name = fish::before_dash_name,
    .render = fish::render,
    .file = "@COMMAND@.fish",
    .install_folder = "fish/vendor_completions.d",
    .installed_name = "@COMMAND@.fish",
    .setup_line = "@VARIABLE@=fish @COMMAND@ > ~/.config/fish/completions/@COMMAND@.fish",
    .setup_place = "Once, for fish.",
    .manual_page = "fish(1)",
};
static_assert(is_complete(fish_shell));

}  // namespace yav::argparse
