// nushell: its script (nushell.nu) is an external completer, which hands
// the words as typed and inserts each candidate as it is.
#include "yav/argparse/shells/nushell.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "shells/nushell_script.hpp"
#include "yav/argparse/byte_order.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/numbers.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace nushell {
namespace {

// Nushell takes a word bare only when it holds nothing it reads as syntax,
// a glob or a range, and does not start with '~' (which it expands).
[[gnu::cold]] bool takes_bare(std::string_view text) {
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
[[gnu::cold]] void append_object(std::string& out, const Candidate& candidate) {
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
[[gnu::cold]] std::pair<std::string, std::size_t> read_escape(std::string_view text) {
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

// The program as a nushell string, with nushell's escapes for a quote, a
// backslash and every character a terminal would not show as itself (so not
// in the single quotes the other shells get). No nushell string holds a path
// that is not UTF-8: the command is then found on PATH.
[[gnu::cold]] std::string program(const CompletionGlue& glue) {
    std::string out;
    if (!append_nushell_string(out, glue.program)) {
        out.clear();
        static_cast<void>(append_nushell_string(out, glue.command));
    }
    return out;
}

[[gnu::cold]] CompletionRequest read_request(std::span<const std::string_view> words,
                                             std::optional<std::string_view> /*line*/) {
    CompletionRequest request = request_of_words(words);
    read_quoted_words(request, read_nushell_word);
    return request;
}

// Nushell's own file completion inserts a name starting with '-' as it is,
// and does not reach a name after "--option=" at all: the files are listed
// here, but for a name typed from '~' on, as a word of its own, which stays
// nushell's (nushell passes it after '=' as it is).
[[gnu::cold]] FileListing lists_files(bool own_word, std::string_view typed) {
    return own_word && typed.starts_with('~') ? FileListing::none : FileListing::every_name;
}

// Nushell shows an external completer's candidates in the order given:
// they go sorted, each a JSON object.
[[gnu::cold]] std::string render(std::span<const Candidate> candidates, std::string_view /*typed*/,
                                 std::optional<std::string_view> /*replaced*/) {
    std::vector<std::string_view> texts;
    texts.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        texts.push_back(candidate.text);
    }
    std::vector<Candidate> sorted;
    sorted.reserve(candidates.size());
    for (const std::size_t index : byte_order(texts)) {
        sorted.push_back(candidates[index]);
    }
    return answer_of(sorted, append_object);
}

}  // namespace
}  // namespace nushell

[[gnu::cold]] bool append_nushell_string(std::string& out, std::string_view text) {
    if (!utf8::is_valid(text)) {
        return false;
    }
    if (nushell::takes_bare(text)) {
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
        } else if (is_raw(piece)) {
            // \u{1b}: the code point in hex, without leading zeros.
            auto value = static_cast<std::uint32_t>(utf8::decode(piece.bytes, 0).code_point);
            std::string digits;
            do {
                digits.insert(digits.begin(), lower_hex_digits[value & 0xFU]);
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
            const auto [bytes, taken] = nushell::read_escape(typed.substr(pos + 1));
            value.append(bytes);
            pos += taken;
        } else {
            value.push_back(c);
        }
    }
    return value;
}

extern constexpr ShellModule nushell_shell{
    .name = "nushell",
    .script = scripts::nushell,
    .program = nushell::program,
    .asks = Asks::words,
    .read_request = nushell::read_request,
    .lists_files = nushell::lists_files,
    .before_dash_name = dot_slash,
    .render = nushell::render,
    .file = "@COMMAND@.nu",
    // nushell runs every file here at its start.
    .install_folder = "nushell/vendor/autoload",
    .installed_name = "@COMMAND@.nu",
    .setup_line =
        "mkdir ($nu.user-autoload-dirs.0); "
        "@VARIABLE@=nushell @COMMAND@ | save -f ($nu.user-autoload-dirs.0 | path join @COMMAND@.nu)",
    .setup_place = "Once, for nushell 0.107 or newer.",
    .manual_page = "nu(1)",
};
static_assert(is_complete(nushell_shell));

}  // namespace yav::argparse
