#include "yav/argparse/shell_answer.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "yav/argparse/byte_order.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/numbers.hpp"
#include "yav/argparse/utf8.hpp"

// Each function here is marked cold: it runs once a TAB press, never while a
// line is parsed, and GCC builds cold functions for size, which keeps the
// static binary (mapped by every run) from growing by some 20 KB.
namespace yav::argparse {
namespace {

constexpr std::array<char, 16> hex_lower{'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// ASCII that no shell reads as anything but itself.
[[gnu::cold]] bool is_inert_ascii(char32_t c) {
    constexpr std::string_view inert_marks = "_./:=@%+,-";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           inert_marks.find(static_cast<char>(c)) != std::string_view::npos;
}

// How a character of a candidate may be written.
enum class Sort : std::uint8_t {
    inert,       // as it is, anywhere
    special,     // printable ASCII the shell reads as syntax: quote it
    control,     // C0 or DEL: only as an escape
    unprintable  // a non-ASCII character the escaping table escapes, or a byte that is not UTF-8
};

struct Piece {
    std::string_view bytes;
    Sort sort;
};

[[gnu::cold]] Piece piece_at(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        const Sort sort = c < 0x20 || c == 0x7F ? Sort::control : is_inert_ascii(c) ? Sort::inert : Sort::special;
        return {text.substr(pos, 1), sort};
    }
    const utf8::Step step = utf8::decode(text, pos);
    if (!step.valid) {
        return {text.substr(pos, 1), Sort::unprintable};
    }
    return {text.substr(pos, step.length), is_escaped(step.code_point) ? Sort::unprintable : Sort::inert};
}

template <typename Each>
[[gnu::cold]] void for_each_piece(std::string_view text, Each each) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Piece piece = piece_at(text, pos);
        each(piece);
        pos += piece.bytes.size();
    }
}

// A control or unprintable character as a C-style escape: \n, \t, \r, or
// each byte as \xHH (bash's and zsh's $'...', fish's printf %b).
[[gnu::cold]] void append_c_escape(std::string& out, std::string_view bytes) {
    if (bytes == "\n" || bytes == "\t" || bytes == "\r") {
        out.push_back('\\');
        out.push_back(bytes == "\n" ? 'n' : bytes == "\t" ? 't' : 'r');
        return;
    }
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out.append("\\x");
        out.push_back(hex_lower[b >> 4U]);
        out.push_back(hex_lower[b & 0xFU]);
    }
}

// Outside quotes, as `printf %q` writes: a backslash before syntax, and
// what is not printable in $'...'. `at_start`: the text begins the word,
// where zsh would expand a leading '='.
[[gnu::cold]] void append_unquoted(std::string& out, std::string_view text, bool at_start) {
    // Options, subcommands and most ids are inert throughout: copied at once.
    std::size_t inert = 0;
    while (inert < text.size() && is_inert_ascii(static_cast<unsigned char>(text[inert])) &&
           !(at_start && text[inert] == '=')) {
        ++inert;
        at_start = false;
    }
    out.append(text.substr(0, inert));
    text.remove_prefix(inert);
    bool in_dollar_quote = false;
    bool first = at_start;
    for_each_piece(text, [&](const Piece& piece) {
        const bool escape = piece.sort == Sort::control || piece.sort == Sort::unprintable;
        if (escape != in_dollar_quote) {
            out.append(escape ? "$'" : "'");
            in_dollar_quote = escape;
        }
        if (escape) {
            append_c_escape(out, piece.bytes);
        } else {
            if (piece.sort == Sort::special || (first && piece.bytes == "=")) {
                out.push_back('\\');
            }
            out.append(piece.bytes);
        }
        first = false;
    });
    if (in_dollar_quote) {
        out.push_back('\'');
    }
}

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
        } else if (piece.sort == Sort::control || piece.sort == Sort::unprintable) {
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
        } else if (piece.sort == Sort::control || piece.sort == Sort::unprintable) {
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
        } else if (piece.sort == Sort::control || piece.sort == Sort::unprintable) {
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
[[gnu::cold]] std::optional<std::string> bash_text(std::string_view candidate, std::string_view typed,
                                                   const BashWord& word) {
    if (!candidate.starts_with(word.value)) {
        return std::nullopt;
    }
    // The replaced part starts where no quote is open, or just inside one:
    // what comes before it reads the same alone.
    const std::size_t kept = read_bash_word(typed.substr(0, word.replaced)).value.size();
    const std::string_view rest = candidate.substr(kept);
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

// For fish's printf %b: fish quotes the candidate itself when inserting it,
// but shows a non-ASCII character raw, so a candidate holding one the
// escaping table escapes is not offered. Nor is one holding a TAB: fish ends
// a candidate at the first TAB (what follows is its description), and
// escapes whatever it is given, so no form of the TAB survives.
[[gnu::cold]] std::optional<std::string> fish_text(std::string_view candidate) {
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

// A JSON string; everything the escaping table escapes as \uXXXX, so the
// line holds no raw control. Text that is not UTF-8 has no JSON form.
[[gnu::cold]] bool append_json_string(std::string& out, std::string_view text) {
    out.push_back('"');
    bool fits = true;
    const auto append_unit = [&out](std::uint32_t unit) {
        out.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4) {
            out.push_back(hex_lower[(unit >> static_cast<unsigned>(shift)) & 0xFU]);
        }
    };
    for_each_piece(text, [&](const Piece& piece) {
        if (piece.bytes == "\"" || piece.bytes == "\\") {
            out.push_back('\\');
            out.append(piece.bytes);
        } else if (piece.sort == Sort::inert || piece.sort == Sort::special) {
            out.append(piece.bytes);
        } else if (piece.bytes.size() == 1 && piece.sort == Sort::control) {
            append_unit(static_cast<unsigned char>(piece.bytes.front()));
        } else {
            const utf8::Step step = utf8::decode(piece.bytes, 0);
            if (!step.valid) {
                fits = false;
            } else if (step.code_point < 0x10000) {
                append_unit(step.code_point);
            } else {
                const std::uint32_t above = step.code_point - 0x10000;
                append_unit(0xD800U + (above >> 10U));
                append_unit(0xDC00U + (above & 0x3FFU));
            }
        }
    });
    out.push_back('"');
    return fits;
}

[[gnu::cold]] std::string escaped(std::string_view text) {
    std::string out;
    append_escaped(out, text);
    return out;
}

[[gnu::cold]] void append_line(std::string& out, const Candidate& candidate, std::string_view text) {
    out.append(kind_word(candidate.kind)).append("\t").append(text).append("\t");
    append_escaped(out, candidate.description);
    out.push_back('\n');
}

[[gnu::cold]] void append_elvish(std::string& out, const Candidate& candidate) {
    std::string line = R"({"kind":")";
    line.append(kind_word(candidate.kind)).append(R"(","text":)");
    if (!append_json_string(line, candidate.text)) {
        return;
    }
    line.append(R"(,"shown":)");
    append_json_string(line, escaped(candidate.text));
    line.append(R"(,"description":)");
    append_json_string(line, escaped(candidate.description));
    out.append(line).append("}\n");
}

// Nushell takes a word bare only when it holds nothing it reads as syntax,
// a glob or a range, and does not start with '~' (which it expands).
[[gnu::cold]] bool nushell_takes_bare(std::string_view text) {
    constexpr std::string_view bare_marks = "_./:=@+-";
    if (text.empty() || text.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain && bare_marks.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// {"kind": ..., "value": the candidate as a nushell string, "description": ...}:
// the value is what nushell inserts, in place of the whole word typed (an
// opened quote included), and reads back as the candidate.
// A file name with no text before it is nushell's own to complete: its
// value is null.
[[gnu::cold]] void append_nushell(std::string& out, const Candidate& candidate) {
    std::string value;
    if (!append_nushell_string(value, candidate.text)) {
        return;
    }
    std::string line = R"({"kind":")";
    line.append(kind_word(candidate.kind)).append(R"(","value":)");
    if (candidate.kind == CandidateKind::path && candidate.text.empty()) {
        line.append("null");
    } else {
        append_json_string(line, value);
    }
    line.append(R"(,"description":)");
    append_json_string(line, escaped(candidate.description));
    out.append(line).append("}\n");
}

// A nushell double-quoted string's escape at `text` (after the backslash):
// the bytes it stands for and how many characters it takes.
[[gnu::cold]] std::pair<std::string, std::size_t> read_nushell_escape(std::string_view text) {
    constexpr std::string_view letters = "nrtbf\\\"/'";
    constexpr std::string_view values = "\n\r\t\b\f\\\"/'";
    const char c = text.front();
    if (const std::size_t at = letters.find(c); at != std::string_view::npos) {
        return {std::string(1, values[at]), 1};
    }
    if (c == 'u' && text.size() > 1 && text[1] == '{') {
        // One to six hex digits, then '}'.
        const std::size_t close = text.find('}');
        const auto [value, count] = leading_digits(text.substr(2), 6, 16);
        if (close != std::string_view::npos && count > 0 && count == close - 2 && value <= 0x10FFFF &&
            (value < 0xD800 || value > 0xDFFF)) {
            return {utf8::encode(static_cast<char32_t>(value)), close + 1};
        }
    }
    return {std::string{'\\', c}, 1};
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
        return {std::string(1, static_cast<char>(text[1] & 0x1F)), 2};
    }
    return {std::string{'\\', c}, 1};
}

}  // namespace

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
                    const auto [bytes, taken] = read_ansi_escape(typed.substr(pos + 1));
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

[[gnu::cold]] bool append_nushell_string(std::string& out, std::string_view text) {
    if (!utf8::is_valid(text)) {
        return false;
    }
    if (nushell_takes_bare(text)) {
        out.append(text);
        return true;
    }
    out.push_back('"');
    for_each_piece(text, [&](const Piece& piece) {
        if (piece.bytes == "\"" || piece.bytes == "\\") {
            out.push_back('\\');
            out.append(piece.bytes);
        } else if (piece.bytes == "\n" || piece.bytes == "\t" || piece.bytes == "\r") {
            append_c_escape(out, piece.bytes);
        } else if (piece.sort == Sort::control || piece.sort == Sort::unprintable) {
            // \u{1b}: the code point in hex, without leading zeros.
            auto value = static_cast<std::uint32_t>(utf8::decode(piece.bytes, 0).code_point);
            std::string digits;
            do {
                digits.insert(digits.begin(), hex_lower[value & 0xFU]);
                value >>= 4U;
            } while (value != 0);
            out.append("\\u{").append(digits).push_back('}');
        } else {
            out.append(piece.bytes);
        }
    });
    out.push_back('"');
    return true;
}

[[gnu::cold]] std::string read_nushell_word(std::string_view typed) {
    std::string value;
    value.reserve(typed.size());
    char open = '\0';
    for (std::size_t pos = 0; pos < typed.size(); ++pos) {
        const char c = typed[pos];
        if (open == '\0' && (c == '\'' || c == '"' || c == '`')) {
            open = c;
        } else if (c == open) {
            open = '\0';
        } else if (open == '"' && c == '\\' && pos + 1 < typed.size()) {
            const auto [bytes, taken] = read_nushell_escape(typed.substr(pos + 1));
            value.append(bytes);
            pos += taken;
        } else {
            value.push_back(c);
        }
    }
    return value;
}

[[gnu::cold]] std::string render_candidates(std::span<const Candidate> candidates, Shell shell, std::string_view typed,
                                            std::optional<std::string_view> replaced) {
    std::string out;
    std::size_t size = 0;
    for (const Candidate& candidate : candidates) {
        size += candidate.text.size() + candidate.description.size() + 16;
    }
    out.reserve(size);
    BashWord word = shell == Shell::bash ? read_bash_word(typed) : BashWord{};
    // Inside a quote still open readline replaces what follows the quote,
    // as read_bash_word finds; elsewhere what follows its last word break,
    // which only the shell knows: COMP_WORDBREAKS may hold '@' or lack ':'.
    const bool quote_open = word.open != BashQuote::none && word.open != BashQuote::backslash;
    if (shell == Shell::bash && replaced && !quote_open) {
        if (!typed.ends_with(*replaced)) {
            return out;  // not a part of this word: no candidate would fit
        }
        word.replaced = typed.size() - replaced->size();
    }
    // fish inserts a candidate's leading '~' bare, where it expands: such a
    // candidate is offered only after a quote or an escape that keeps the
    // '~' typed as it is ('~ or \~).
    const bool keeps_tilde = !typed.empty() && typed.front() != '~';
    // Nushell shows an external completer's candidates in the order given;
    // every other shell sorts them itself.
    std::vector<Candidate> sorted;
    if (shell == Shell::nushell) {
        std::vector<std::string_view> texts;
        texts.reserve(candidates.size());
        for (const Candidate& candidate : candidates) {
            texts.push_back(candidate.text);
        }
        sorted.reserve(candidates.size());
        for (const std::size_t index : byte_order(texts)) {
            sorted.push_back(candidates[index]);
        }
        candidates = sorted;
    }
    for (const Candidate& candidate : candidates) {
        // No word of a command line can hold a NUL: such a listed value is
        // offered in no shell (fish would take it as two).
        if (candidate.text.find('\0') != std::string::npos) {
            continue;
        }
        std::optional<std::string> text;
        switch (shell) {
            case Shell::bash:
                // A file name is completed by bash itself after this part.
                text = candidate.kind == CandidateKind::path ? std::optional<std::string>(candidate.text)
                                                             : bash_text(candidate.text, typed, word);
                break;
            case Shell::zsh:
                text.emplace();
                append_unquoted(*text, candidate.text, true);
                break;
            case Shell::fish:
                if (!candidate.text.starts_with('~') || keeps_tilde) {
                    text = fish_text(candidate.text);
                }
                break;
            case Shell::elvish: append_elvish(out, candidate); continue;
            case Shell::nushell: append_nushell(out, candidate); continue;
        }
        if (text) {
            append_line(out, candidate, *text);
        }
    }
    return out;
}

}  // namespace yav::argparse
