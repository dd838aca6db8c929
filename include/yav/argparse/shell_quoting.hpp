#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "yav/argparse/completion.hpp"

// What the shell modules share to write a word so that a shell reads it
// back as exactly that word, with nothing raw that could steer a terminal.
namespace yav::argparse {

inline constexpr std::string_view lower_hex_digits = "0123456789abcdef";

// How a character of a word may be written.
enum class Sort : std::uint8_t {
    inert,       // as it is, anywhere: ASCII no shell reads as anything but itself, or a printable non-ASCII character
    special,     // printable ASCII a shell reads as syntax: quote it
    control,     // C0 or DEL: only as an escape
    unprintable  // a non-ASCII character the escaping table escapes, or a byte that is not UTF-8
};

struct Piece {
    std::string_view bytes;  // one character, or one byte that is not UTF-8
    Sort sort;
};

[[nodiscard]] Piece piece_at(std::string_view text, std::size_t pos);

// True for a piece no shell may get raw: a control or an unprintable one.
[[nodiscard]] constexpr bool is_raw(const Piece& piece) {
    return piece.sort == Sort::control || piece.sort == Sort::unprintable;
}

template <typename Each>
[[gnu::cold]] void for_each_piece(std::string_view text, Each each) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Piece piece = piece_at(text, pos);
        each(piece);
        pos += piece.bytes.size();
    }
}

// True when `text` holds a piece no shell may get raw.
[[nodiscard]] bool holds_raw(std::string_view text);

// `prefix` and the byte in two lower-case hex digits: \x1b.
void append_hex_byte(std::string& out, std::string_view prefix, char byte);

// A control or unprintable character as a C-style escape: \n, \t, \r, or
// each byte as \xHH (ANSI-C quoting's $'...', printf %b).
void append_c_escape(std::string& out, std::string_view bytes);

// Outside quotes, as `printf %q` writes: a backslash before syntax, and
// what is not printable in $'...'. `at_start`: the text begins the word,
// where a leading '=' is escaped too (some shells expand it).
void append_unquoted(std::string& out, std::string_view text, bool at_start);

// A JSON string; everything the escaping table escapes as \uXXXX, so the
// line holds no raw control. False for text that is not UTF-8, which has no
// JSON form (`out` then holds a part of it).
bool append_json_string(std::string& out, std::string_view text);

// `text` as error messages escape a word (append_escaped).
[[nodiscard]] std::string escaped(std::string_view text);

// "KIND<TAB>TEXT<TAB>DESCRIPTION", the description escaped, and a line break:
// a script cuts it at the TABs, so no field is ever split by the shell's IFS
// rules, which would merge two TABs.
void append_line(std::string& out, const Candidate& candidate, std::string_view text);

// An answer: what `write(out, candidate)` appends for each candidate (a
// line, or nothing for one its shell cannot be given). No word of a command
// line can hold a NUL, so a listed value holding one is offered in no shell.
template <typename Write>
[[gnu::cold]] std::string answer_of(std::span<const Candidate> candidates, Write write) {
    std::string out;
    std::size_t size = 0;
    for (const Candidate& candidate : candidates) {
        size += candidate.text.size() + candidate.description.size() + 16;
    }
    out.reserve(size);
    for (const Candidate& candidate : candidates) {
        if (candidate.text.find('\0') == std::string::npos) {
            write(out, candidate);
        }
    }
    return out;
}

// `text` in single quotes; `escape` gives what a character the quotes cannot
// hold is written as, or nothing for one they can.
[[nodiscard]] std::string single_quoted(std::string_view text, std::string_view (&escape)(char));

// `text` with a backslash before each character of `specials`.
void append_backslashed(std::string& out, std::string_view text, std::string_view specials);

// `text` as one word: its printable runs written by `quote`, each byte of a
// raw piece by `byte`, between `open` and `close`.
template <class Quote, class Byte>
[[gnu::cold]] std::string with_raw_escaped(std::string_view text, std::string_view open, std::string_view close,
                                           Quote quote, Byte byte) {
    std::string out(open);
    std::size_t run = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Piece piece = piece_at(text, pos);
        if (is_raw(piece)) {
            quote(out, text.substr(run, pos - run));
            for (const char b : piece.bytes) {
                byte(out, b);
            }
            run = pos + piece.bytes.size();
        }
        pos += piece.bytes.size();
    }
    quote(out, text.substr(run));
    return out.append(close);
}

// A path as POSIX shells read it: in single quotes, or, where it holds what
// a terminal would not show as itself, in $'...' with each such byte as \xHH.
[[nodiscard]] std::string posix_quoted(std::string_view path);

}  // namespace yav::argparse
