// zsh: its script (zsh.zsh) hands the words as zsh will pass them, and
// inserts each candidate as it comes.
#include <optional>

#include "shells/zsh_script.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/shell_quoting.hpp"
#include "yav/argparse/shells.hpp"

namespace yav::argparse {
namespace zsh {
namespace {

[[gnu::cold]] std::string program(const CompletionGlue& glue) {
    return posix_quoted(glue.program);
}

[[gnu::cold]] CompletionRequest read_request(std::span<const std::string_view> words,
                                             std::optional<std::string_view> /*line*/) {
    return request_of_words(words);
}

// zsh's own file completion, and the script, which puts "./" before a name
// starting with '-', do it all.
[[gnu::cold]] FileListing lists_files(bool /*own_word*/, std::string_view /*typed*/) {
    return FileListing::none;
}

// Each candidate quoted as `printf %q` quotes (backslashes, `$'...'` for
// what is not printable), which zsh inserts as it is; zsh would expand a
// leading '='.
[[gnu::cold]] std::string render(std::span<const Candidate> candidates, std::string_view /*typed*/,
                                 std::optional<std::string_view> /*replaced*/) {
    return answer_of(candidates, [](std::string& out, const Candidate& candidate) {
        std::string text;
        append_unquoted(text, candidate.text, true);
        append_line(out, candidate, text);
    });
}

}  // namespace
}  // namespace zsh

extern constexpr ShellModule zsh_shell{
    .name = "zsh",
    .script = scripts::zsh,
    .program = zsh::program,
    .asks = Asks::words,
    .read_request = zsh::read_request,
    .lists_files = zsh::lists_files,
    .before_dash_name = dot_slash,
    .render = zsh::render,
    .file = "_@COMMAND@",
    .install_folder = "zsh/site-functions",
    .installed_name = "_@COMMAND@",
    .setup_line = "source <(@VARIABLE@=zsh @COMMAND@)",
    .setup_place = "In ~/.zshrc, for zsh, after compinit.",
    .manual_page = "zsh(1)",
};
static_assert(is_complete(zsh_shell));

}  // namespace yav::argparse
