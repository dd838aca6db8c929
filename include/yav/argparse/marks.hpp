#pragma once

#include <string>
#include <string_view>

// Marks inside the text of help and errors, read where the text is laid out:
// a span that wrapping keeps whole where it fits on a line (a quoted word,
// which is broken only when longer than a line) and the styles of its
// parts. They are control characters, which user text never carries raw
// (it is escaped), and they take no column.
namespace yav::argparse::mark {

inline constexpr char whole_begin = '\x01';
inline constexpr char whole_end = '\x02';
inline constexpr char fault = '\x03';    // the word at fault: the error colour
inline constexpr char remedy = '\x04';   // what to type instead: the success colour
inline constexpr char literal = '\x05';  // a name to type: bold
inline constexpr char plain = '\x06';    // back to no style

[[nodiscard]] constexpr bool is_mark(char c) {
    return c >= whole_begin && c <= plain;
}

// `text` kept whole, in `style` (one of the style marks) when given.
[[nodiscard]] inline std::string whole(std::string_view text, char style = '\0') {
    std::string out(1, whole_begin);
    if (style != '\0') {
        out.push_back(style);
    }
    out.append(text);
    if (style != '\0') {
        out.push_back(plain);
    }
    out.push_back(whole_end);
    return out;
}

}  // namespace yav::argparse::mark
