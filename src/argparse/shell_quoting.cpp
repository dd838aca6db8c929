/*
 * Cuts text into pieces, each one character or one byte that is not UTF-8, and writes text back so
 * that a shell or a JSON reader gets the same text without raw control bytes in it. piece_at sorts
 * a piece, and the writers choose from that sort whether to copy, backslash or escape it. The
 * append functions add to the end of the caller's string, so a longer answer is built up in place.
 */
#include "yav/argparse/shell_quoting.hpp"

#include "yav/argparse/escape.hpp"
#include "yav/argparse/utf8.hpp"

// Each function here, and in the shell modules, is marked cold: it runs once
// a TAB press, never while a line is parsed, and GCC builds cold functions
// for size, which keeps the static binary (mapped by every run) from
// growing by some 20 KB.
namespace yav::argparse {
namespace {

// ASCII that no shell reads as anything but itself.
[[gnu::cold]] bool is_inert_ascii(char32_t c) {
    // '=' counts as inert here although it may need a backslash at the start of a word;
    // append_unquoted sees to that case itself.
    constexpr std::string_view inert_marks = "_./:=@%+,-";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           inert_marks.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// `pos` must be less than text.size(), as the byte there is read unchecked. The piece returned is
// a view into `text` and holds only as long as its bytes do.
[[gnu::cold]] Piece piece_at(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        // A tab or DEL is control, 'a' is inert, and '$' or a space is special.
        const Sort sort = c < 0x20 || c == 0x7F ? Sort::control : is_inert_ascii(c) ? Sort::inert : Sort::special;
        return {text.substr(pos, 1), sort};
    }
    const utf8::Step step = utf8::decode(text, pos);
    if (!step.valid) {
        // One byte only, so that the scan goes on at the very next byte and a valid character
        // after a stray one is still found.
        return {text.substr(pos, 1), Sort::unprintable};
    }
    return {text.substr(pos, step.length), is_escaped(step.code_point) ? Sort::unprintable : Sort::inert};
}

[[gnu::cold]] bool holds_raw(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Piece piece = piece_at(text, pos);
        if (is_raw(piece)) {
            return true;
        }
        pos += piece.bytes.size();
    }
    return false;
}

[[gnu::cold]] void append_hex_byte(std::string& out, std::string_view prefix, char byte) {
    // Plain char may be signed: without the cast a byte such as 0xE9 could be negative and index
    // outside the digits. As unsigned it gives 14 and 9, written "e9".
    const auto b = static_cast<unsigned char>(byte);
    out.append(prefix).push_back(lower_hex_digits[b >> 4U]);
    out.push_back(lower_hex_digits[b & 0xFU]);
}

[[gnu::cold]] void append_c_escape(std::string& out, std::string_view bytes) {
    if (bytes == "\n" || bytes == "\t" || bytes == "\r") {
        out.push_back('\\');
        out.push_back(bytes == "\n" ? 'n' : bytes == "\t" ? 't' : 'r');
        return;
    }
    for (const char byte : bytes) {
        append_hex_byte(out, "\\x", byte);
    }
}

[[gnu::cold]] void append_unquoted(std::string& out, std::string_view text, bool at_start) {
    // Options, subcommands and most ids are inert throughout: copied at once.
    std::size_t inert = 0;
    // at_start falls after the first character copied, so "a=b" is taken whole while "=b" stops at
    // once and leaves its '=' to the loop below.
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
        const bool escape = is_raw(piece);
        // The quotes change only where raw and plain pieces meet, so raw neighbours share one
        // pair: a, newline, tab, b becomes a$'\n\t'b.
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

// Returns false when `text` holds a byte that is not UTF-8. The string is closed even then, but
// lacks that byte, so the caller must look at the result.
[[gnu::cold]] bool append_json_string(std::string& out, std::string_view text) {
    out.push_back('"');
    bool fits = true;
    const auto append_unit = [&out](std::uint32_t unit) {
        out.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4) {
            out.push_back(lower_hex_digits[(unit >> static_cast<unsigned>(shift)) & 0xFU]);
        }
    };
    for_each_piece(text, [&](const Piece& piece) {
        // Tested before the sorts, since both characters are Sort::special and would otherwise be
        // copied bare.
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

// Tabs part the three fields and a newline ends the line. Only the description is escaped here, so
// `text` must come without either character.
[[gnu::cold]] void append_line(std::string& out, const Candidate& candidate, std::string_view text) {
    out.append(kind_word(candidate.kind)).append("\t").append(text).append("\t");
    append_escaped(out, candidate.description);
    out.push_back('\n');
}

[[gnu::cold]] std::string single_quoted(std::string_view text, std::string_view (&escape)(char)) {
    std::string out = "'";
    for (const char c : text) {
        const std::string_view written = escape(c);
        if (written.empty()) {
            out.push_back(c);
        } else {
            out.append(written);
        }
    }
    return out + "'";
}

// `specials` must name the backslash too wherever the reader takes it as an escape, or one in
// `text` would swallow the character after it.
[[gnu::cold]] void append_backslashed(std::string& out, std::string_view text, std::string_view specials) {
    for (const char c : text) {
        if (specials.find(c) != std::string_view::npos) {
            out.push_back('\\');
        }
        out.push_back(c);
    }
}

namespace {

// A quote ends the quotes, an escaped one, and opens them again.
[[gnu::cold]] std::string_view posix_escape(char c) {
    return c == '\'' ? "'\\''" : "";
}

}  // namespace

[[gnu::cold]] std::string posix_quoted(std::string_view path) {
    if (!holds_raw(path)) {
        return single_quoted(path, posix_escape);
    }
    // Within $'...' a backslash is special as well as the quote, so both are escaped in the plain
    // runs. A path of /a, tab, b comes out as $'/a\x09b'.
    return with_raw_escaped(
        path, "$'", "'", [](std::string& out, std::string_view run) { append_backslashed(out, run, "'\\"); },
        [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
}

}  // namespace yav::argparse
