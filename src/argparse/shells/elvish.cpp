// elvish: its script (elvish.elv) hands the words as elvish passes them, and
// reads the answer with elvish's own JSON reader.
#include <optional>

#include "shells/elvish_script.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"

namespace yav::argparse {
namespace elvish {
namespace {

// A quote is doubled inside single quotes.
[[gnu::cold]] std::string_view escape_in_quotes(char c) {
    return c == '\'' ? "''" : "";
}

// In single quotes, or, where the path holds what a terminal would not show
// as itself, in a double-quoted string with each such byte as \xHH.
[[gnu::cold]] std::string program(const CompletionGlue& glue) {
    if (!holds_raw(glue.program)) {
        return single_quoted(glue.program, escape_in_quotes);
    }
    return with_raw_escaped(
        glue.program, "\"", "\"", [](std::string& out, std::string_view run) { append_backslashed(out, run, "\"\\"); },
        [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
}

// A JSON object {"kind", "text", "shown", "description"} a line: the text is
// the candidate itself, which elvish quotes on insertion; "shown" and the
// description are escaped as error messages escape a word. A candidate that
// is not UTF-8 has no JSON form and is left out.
[[gnu::cold]] std::string render(std::span<const Candidate> candidates, std::string_view /*typed*/,
                                 std::optional<std::string_view> /*replaced*/) {
    return answer_of(candidates, [](std::string& out, const Candidate& candidate) {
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
    });
}

}  // namespace
}  // namespace elvish

extern constexpr ShellModule elvish_shell{
    .name = "elvish",
    .script = scripts::elvish,
    .program = elvish::program,
    .asks = Asks::words,
    .read_request = words_as_passed,
    // elvish's own file completion, and the script's "./" before a name
    // starting with '-', do it all.
    .lists_files = lists_no_files,
    .before_dash_name = dot_slash,
    .render = elvish::render,
    .file = "@COMMAND@.elv",
    // Elvish finds modules here: `use @COMMAND@` in rc.elv registers it.
    .install_folder = "elvish/lib",
    .installed_name = "@COMMAND@.elv",
    .setup_line = "eval (env @VARIABLE@=elvish @COMMAND@ | slurp)",
    .setup_place = "In ~/.config/elvish/rc.elv, for elvish.",
    .manual_page = "elvish(1)",
};
static_assert(is_complete(elvish_shell));

}  // namespace yav::argparse
