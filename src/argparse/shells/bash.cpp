// bash: its script (bash.bash) hands the line on standard input, its words
// as typed, and each candidate goes back to continue the typed word.
#include "yav/argparse/shells/bash.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "shells/bash_script.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/numbers.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace bash {
namespace {

// Readline closes the quote after a single match unless the line already
// ends with the quote mark, so text that ends with one (a quote opened
// again) is closed here.
[[gnu::cold]] void close_quote(std::string& out, char mark) {
    if (out.ends_with(mark)) {
        out.push_back(mark);
    }
}

// Inside '...' still open on the line.
[[gnu::cold]] void append_in_single_quotes(std::string& out, std::string_view text) {
    for_each_piece(text, [&](const Piece& piece) {
        if (piece.bytes == "'") {
            out.append("'\\''");
        } else if (is_raw(piece)) {
            out.append("'$'");
            append_c_escape(out, piece.bytes);
            out.append("''");
        } else {
            out.append(piece.bytes);
        }
    });
    close_quote(out, '\'');
}

// Inside $'...' still open on the line.
[[gnu::cold]] void append_in_dollar_quotes(std::string& out, std::string_view text) {
    for_each_piece(text, [&](const Piece& piece) {
        if (piece.bytes == "'" || piece.bytes == "\\") {
            out.push_back('\\');
            out.append(piece.bytes);
        } else if (is_raw(piece)) {
            append_c_escape(out, piece.bytes);
        } else {
            out.append(piece.bytes);
        }
    });
    close_quote(out, '\'');
}

// Inside "..." still open on the line. '!' steps out of the
// quotes, where a backslash stops history expansion and is removed.
[[gnu::cold]] void append_in_double_quotes(std::string& out, std::string_view text) {
    for_each_piece(text, [&](const Piece& piece) {
        if (piece.bytes == "$" || piece.bytes == "`" || piece.bytes == "\"" || piece.bytes == "\\") {
            out.push_back('\\');
            out.append(piece.bytes);
        } else if (piece.bytes == "!") {
            out.append(R"("\!")");
        } else if (is_raw(piece)) {
            out.append("\"$'");
            append_c_escape(out, piece.bytes);
            out.append("'\"");
        } else {
            out.append(piece.bytes);
        }
    });
    close_quote(out, '"');
}

// What readline puts in place of the replaced part of the typed word: the
// candidate from there on, written anew in the quoting still open. Nothing
// of it is echoed as typed, which may hold controls, a backslash-newline or
// bytes that are not UTF-8.
[[gnu::cold]] std::optional<std::string> text_for(std::string_view candidate, std::string_view typed,
                                                  const BashWord& word) {
    if (!candidate.starts_with(word.value)) {
        return std::nullopt;
    }
    // The replaced part starts where no quote is open, or just inside one:
    // what comes before it reads the same alone.
    const std::size_t kept = read_bash_word(typed.substr(0, word.replaced)).value.size();
    const std::string_view rest = candidate.substr(std::min(kept, candidate.size()));
    std::string out;
    switch (word.open) {
        case BashQuote::none:
        case BashQuote::backslash: append_unquoted(out, rest, kept == 0); break;
        case BashQuote::single: append_in_single_quotes(out, rest); break;
        case BashQuote::dollar_single: append_in_dollar_quotes(out, rest); break;
        case BashQuote::double_: append_in_double_quotes(out, rest); break;
    }
    return out;
}

// One escape of $'...': the bytes it stands for, and how many characters
// of `text` (from after the backslash) it takes.
[[gnu::cold]] std::pair<std::string, std::size_t> read_ansi_escape(std::string_view text) {
    constexpr std::string_view letters = "abefnrtvE\\'\"?";
    constexpr std::string_view values = "\a\b\x1b\f\n\r\t\v\x1b\\'\"?";
    const char c = text.front();
    if (const std::size_t at = letters.find(c); at != std::string_view::npos) {
        return {std::string(1, values[at]), 1};
    }
    if (c >= '0' && c <= '7') {
        const auto [value, count] = leading_digits(text, 3, 8);
        return {std::string(1, static_cast<char>(value & 0xFFU)), count};
    }
    if (c == 'x') {
        const auto [value, count] = leading_digits(text.substr(1), 2, 16);
        if (count > 0) {
            return {std::string(1, static_cast<char>(value)), count + 1};
        }
    }
    if (c == 'u' || c == 'U') {
        const auto [value, count] = leading_digits(text.substr(1), c == 'u' ? 4 : 8, 16);
        if (count > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
            return {utf8::encode(static_cast<char32_t>(value)), count + 1};
        }
    }
    if (c == 'c' && text.size() > 1) {
        // The control key with the next character, whatever it is ('?' is
        // DEL); a backslash doubled after it is one.
        const char key = text[1];
        const std::size_t taken = key == '\\' && text.size() > 2 && text[2] == '\\' ? 3 : 2;
        return {std::string(1, key == '?' ? '\x7f' : static_cast<char>(key & 0x1F)), taken};
    }
    return {std::string{'\\', c}, 1};
}

// The fields of `text`, each ended by a NUL; what follows the last NUL is none.
[[gnu::cold]] std::vector<std::string_view> nul_ended_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t end = text.find('\0'); end != std::string_view::npos; end = text.find('\0')) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return fields;
}

[[gnu::cold]] std::string value_of(std::string_view typed) {
    return read_bash_word(typed).value;
}

// The script hands the line on standard input, as no argument may be as
// long as a pasted message: the part of the word readline replaces, the line
// up to the cursor, then the pieces readline split it into, each ended by a
// NUL. Either way the words come as typed, and are read as bash passes them.
[[gnu::cold]] CompletionRequest read_request(std::span<const std::string_view> words,
                                             std::optional<std::string_view> line) {
    CompletionRequest request;
    if (line) {
        const std::vector<std::string_view> fields = nul_ended_fields(*line);
        if (fields.size() >= 2) {
            request.replaced = fields[0];
            request.words = join_bash_pieces(fields[1], std::span(fields).subspan(2));
        }
        request.typed = request.words.empty() ? std::string_view{} : request.words.back();
    } else {
        request = request_of_words(words);
    }
    read_quoted_words(request, value_of);
    return request;
}

// Each candidate is what readline puts in place of the typed word's
// replaced part, continuing that word's quoting (`replaced`, when the
// script says it, is the tail that readline replaces, its completion
// function's $2; a candidate is then offered only when that tail ends
// `typed`). A file name is bash's own to complete after the part given.
[[gnu::cold]] std::string render(std::span<const Candidate> candidates, std::string_view typed,
                                 std::optional<std::string_view> replaced) {
    BashWord word = read_bash_word(typed);
    // Inside a quote still open readline replaces what follows the quote,
    // as read_bash_word finds; elsewhere what follows its last word break,
    // which only the shell knows: COMP_WORDBREAKS may hold '@' or lack ':'.
    const bool quote_open = word.open != BashQuote::none && word.open != BashQuote::backslash;
    if (replaced && !quote_open) {
        if (!typed.ends_with(*replaced)) {
            return {};  // not a part of this word: no candidate would fit
        }
        word.replaced = typed.size() - replaced->size();
    }
    return answer_of(candidates, [&](std::string& out, const Candidate& candidate) {
        const std::optional<std::string> text = candidate.kind == CandidateKind::path
                                                    ? std::optional<std::string>(candidate.text)
                                                    : text_for(candidate.text, typed, word);
        if (text) {
            append_line(out, candidate, *text);
        }
    });
}

}  // namespace
}  // namespace bash

[[gnu::cold]] std::vector<std::string_view> join_bash_pieces(std::string_view line,
                                                             std::span<const std::string_view> pieces) {
    // What bash's [[:space:]] matches between words.
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t at = 0;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const std::size_t text = std::min(line.find_first_not_of(blanks, at), line.size());
        if (index == 0 || text != at) {
            if (index != 0) {
                words.push_back(line.substr(start, at - start));
            }
            start = text;
        }
        at = std::min(text + pieces[index].size(), line.size());
    }
    if (!pieces.empty()) {
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

[[gnu::cold]] BashWord read_bash_word(std::string_view typed) {
    BashWord word;
    word.value.reserve(typed.size());
    std::size_t quote_start = 0;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        const char c = typed[pos];
        const bool has_next = pos + 1 < typed.size();
        const char next = has_next ? typed[pos + 1] : '\0';
        switch (word.open) {
            case BashQuote::none:
            case BashQuote::backslash:
                if (c == '\\') {
                    if (!has_next) {
                        word.open = BashQuote::backslash;
                    } else if (next != '\n') {
                        word.value.push_back(next);
                    }
                    pos += 2;
                    continue;
                }
                if (c == '\'' || c == '"') {
                    word.open = c == '\'' ? BashQuote::single : BashQuote::double_;
                    quote_start = pos + 1;
                } else if (c == '$' && (next == '\'' || next == '"')) {
                    word.open = next == '\'' ? BashQuote::dollar_single : BashQuote::double_;
                    quote_start = pos + 2;
                    ++pos;
                } else {
                    if (c == '=' || c == ':') {
                        word.replaced = pos + 1;
                    }
                    word.value.push_back(c);
                }
                break;
            case BashQuote::single:
                if (c == '\'') {
                    word.open = BashQuote::none;
                } else {
                    word.value.push_back(c);
                }
                break;
            case BashQuote::double_:
                if (c == '\\' && std::string_view("$`\"\\\n").find(next) != std::string_view::npos && has_next) {
                    if (next != '\n') {
                        word.value.push_back(next);
                    }
                    ++pos;
                } else if (c == '"') {
                    word.open = BashQuote::none;
                } else {
                    word.value.push_back(c);
                }
                break;
            case BashQuote::dollar_single:
                if (c == '\'') {
                    word.open = BashQuote::none;
                } else if (c == '\\' && has_next) {
                    const auto [bytes, taken] = bash::read_ansi_escape(typed.substr(pos + 1));
                    word.value.append(bytes);
                    pos += taken;
                } else if (c != '\\') {
                    word.value.push_back(c);
                }
                break;
        }
        ++pos;
    }
    if (word.open != BashQuote::none && word.open != BashQuote::backslash) {
        word.replaced = quote_start;
    }
    return word;
}

extern constexpr ShellModule bash_shell{
    .name = "bash",
    .script = scripts::bash,
    .program = posix_program,
    .asks = Asks::words_or_line,
    .read_request = bash::read_request,
    // bash's own file completion takes no prefix.
    .lists_files = lists_files_where_dashed,
    .before_dash_name = dot_slash,
    .render = bash::render,
    .file = "@COMMAND@.bash",
    .install_folder = "bash-completion/completions",
    .installed_name = "@COMMAND@",
    .setup_line = "source <(@VARIABLE@=bash @COMMAND@)",
    .setup_place = "In ~/.bashrc, for bash.",
    .manual_page = "bash(1)",
};
static_assert(is_complete(bash_shell));

}  // namespace yav::argparse
