// fish: its script (fish.fish) hands the line up to the cursor on standard
// input, and fish quotes each candidate itself as it inserts it.
#include <optional>
#include <utility>

#include "shells/fish_script.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/fish_line.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"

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

// fish's own file completion takes no prefix, so for a word of its own with
// nothing typed yet, in a folder holding a name starting with '-', the files
// are listed here.
[[gnu::cold]] FileListing lists_files(bool own_word, std::string_view typed) {
    return own_word && typed.empty() ? FileListing::where_dashed : FileListing::none;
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
    .lists_files = fish::lists_files,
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
