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
    .program = posix_program,
    .asks = Asks::words,
    .read_request = words_as_passed,
    // zsh's own file completion, and the script's "./" before a name
    // starting with '-', do it all.
    .lists_files = lists_no_files,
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
