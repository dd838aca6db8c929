#include "yav/argparse/fish_line.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "yav/argparse/numbers.hpp"
#include "yav/argparse/utf8.hpp"

// Marked cold as the other answers to a TAB are: see shell_answer.cpp.
namespace yav::argparse {
namespace {

// Where a word ends, outside quotes and brackets.
constexpr std::string_view word_ends = " \t\r\n;|<>";

struct Escape {
    std::string bytes;
    std::size_t length;  // of what follows the backslash
};

// A bare word's escape, `text` starting after the backslash. An escape fish
// refuses (\xg, \200, \c@, \uD800) stays as typed: fish then completes
// nothing at all, so what it reads as matters little.
[[gnu::cold]] Escape read_fish_escape(std::string_view text) {
    constexpr std::string_view letters = "abefnrtv";
    constexpr std::string_view values = "\a\b\x1b\f\n\r\t\v";
    const char c = text.front();
    Escape as_typed{{'\\', c}, 1};
    if (const std::size_t at = letters.find(c); at != std::string_view::npos) {
        return {std::string(1, values[at]), 1};
    }
    if (c == '\n') {
        return {"", 1};  // the line goes on
    }
    if (c == 'x' || c == 'X') {
        const auto [value, count] = leading_digits(text.substr(1), 2, 16);
        return count == 0 ? as_typed : Escape{std::string(1, static_cast<char>(value)), count + 1};
    }
    if (c >= '0' && c <= '7') {
        const auto [value, count] = leading_digits(text, 3, 8);
        return value > 0x7F ? as_typed : Escape{std::string(1, static_cast<char>(value)), count};
    }
    if (c == 'u' || c == 'U') {
        const auto [value, count] = leading_digits(text.substr(1), c == 'u' ? 4 : 8, 16);
        const bool valid = count > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        return valid ? Escape{utf8::encode(static_cast<char32_t>(value)), count + 1} : as_typed;
    }
    if (c == 'c') {
        // The control key with a letter: \cA to \c` and \ca to \cz.
        const char key = text.size() > 1 ? text[1] : '\0';
        if (key >= 'A' && key <= '`') {
            return {std::string(1, static_cast<char>(key - 'A' + 1)), 2};
        }
        if (key >= 'a' && key <= 'z') {
            return {std::string(1, static_cast<char>(key - 'a' + 1)), 2};
        }
        return as_typed;
    }
    return {std::string(1, c), 1};
}

// The length of a redirection's operator at the start of `text` (2>, >>,
// <, &>, >&, >?, ...), or 0. Its target is the word after it.
[[gnu::cold]] std::size_t redirection_length(std::string_view text) {
    std::size_t at = 0;
    if (text.starts_with("&>")) {
        at = 2;
    } else {
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        if (at == text.size() || (text[at] != '<' && text[at] != '>')) {
            return 0;
        }
        ++at;
    }
    if (at < text.size() && text[at] == '>' && text[at - 1] == '>') {
        ++at;
    }
    if (at < text.size() && (text[at] == '&' || text[at] == '?')) {
        ++at;
    }
    return at;
}

// From `pos`, past blanks, separators of commands, escaped line breaks and
// comments, to where a word or a redirection begins.
[[gnu::cold]] std::size_t next_word(std::string_view line, std::size_t pos) {
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '#') {
            pos = std::min(line.find('\n', pos), line.size());
        } else if (c == '\\' && pos + 1 < line.size() && line[pos + 1] == '\n') {
            pos += 2;
        } else if (std::string_view(" \t\r\n;|").find(c) != std::string_view::npos ||
                   (c == '&' && !line.substr(pos).starts_with("&>"))) {
            ++pos;
        } else {
            break;
        }
    }
    return pos;
}

struct Word {
    std::string value;
    std::size_t end;
};

// The word that starts at `start`, to where it ends.
[[gnu::cold]] Word read_word(std::string_view line, std::size_t start) {
    Word word{{}, start};
    // What is open, innermost last: quotes, and (, [ and { outside them.
    std::string open;
    std::size_t& pos = word.end;
    while (pos < line.size()) {
        const char c = line[pos];
        const char inside = open.empty() ? '\0' : open.back();
        const char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
        if (c == '\\' && pos + 1 == line.size()) {
            ++pos;  // the cursor is after it: nothing is escaped yet
            break;
        }
        if (inside == '\'') {
            if (c == '\\' && (next == '\'' || next == '\\')) {
                word.value.push_back(next);
                ++pos;
            } else if (c == '\'') {
                open.pop_back();
            } else {
                word.value.push_back(c);
            }
        } else if (inside == '"') {
            if (c == '\\' && (next == '"' || next == '\\' || next == '$' || next == '\n')) {
                if (next != '\n') {
                    word.value.push_back(next);
                }
                ++pos;
            } else if (c == '"') {
                open.pop_back();
            } else {
                if (c == '$' && next == '(') {
                    open.push_back('(');  // a command's output, where quotes start anew
                    word.value.push_back(c);
                    ++pos;
                }
                word.value.push_back(line[pos]);
            }
        } else if (c == '\\') {
            const Escape escape = read_fish_escape(line.substr(pos + 1));
            word.value.append(escape.bytes);
            pos += escape.length;
        } else if (open.empty() && word_ends.find(c) != std::string_view::npos) {
            break;
        } else {
            constexpr std::string_view opening = "([{";
            constexpr std::string_view closing = ")]}";
            if (c == '\'' || c == '"') {
                open.push_back(c);
            } else {
                // A '[' that begins a word is its own character, not an index.
                if (opening.find(c) != std::string_view::npos && (c != '[' || pos != start)) {
                    open.push_back(c);
                } else if (const std::size_t at = closing.find(c);
                           at != std::string_view::npos && inside == opening[at]) {
                    open.pop_back();
                }
                word.value.push_back(c);
            }
        }
        ++pos;
    }
    return word;
}

}  // namespace

[[gnu::cold]] FishLine read_fish_line(std::string_view line) {
    FishLine read;
    bool target_next = false;
    std::size_t pos = 0;
    while (true) {
        pos = next_word(line, pos);
        if (pos == line.size()) {
            read.words.emplace_back();
            return read;
        }
        if (const std::size_t length = redirection_length(line.substr(pos)); length > 0) {
            pos += length;
            target_next = true;
            continue;
        }
        Word word = read_word(line, pos);
        const bool last = word.end == line.size();
        if (target_next) {
            target_next = false;
            if (last) {
                read.words.emplace_back();  // the cursor is in a redirection's target
                return read;
            }
        } else {
            read.words.push_back(std::move(word.value));
            if (last) {
                read.typed = line.substr(pos);
                return read;
            }
        }
        pos = word.end;
    }
}

}  // namespace yav::argparse
