#pragma once

#include <cstdint>
#include <forward_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/completion.hpp"

// The completion scripts are thin: each hands the words of the line to the
// program and shows its answer (argparse::complete), so no shell decides
// what may come next on its own. Each shell is one module: a source of its
// own (src/argparse/shells/NAME.cpp) and its script beside it, in the
// shell's own language, which the build embeds. The module's row says all
// the program needs of that shell; nothing else names one.
namespace yav::argparse {

// What a shell needs to ask `program` for completions.
struct CompletionGlue {
    std::string_view command;   // the command name the shell completes: "yav"
    std::string_view program;   // what the script runs: "yav", or a path to the binary
    std::string_view variable;  // the environment variable that asks: "YAV_COMPLETE"
};

// A completion request read as the shell will pass its words. Move it, never
// copy it: `words` may view `read`, whose strings stay where they are.
struct CompletionRequest {
    CompletionRequest() = default;
    CompletionRequest(const CompletionRequest&) = delete;
    CompletionRequest& operator=(const CompletionRequest&) = delete;
    CompletionRequest(CompletionRequest&&) = default;
    CompletionRequest& operator=(CompletionRequest&&) = default;
    ~CompletionRequest() = default;

    // The words from the command name up to the one under the cursor (empty
    // when none is begun), quotes and escapes removed, nothing expanded.
    std::vector<std::string_view> words;
    // The word under the cursor as it is on the line.
    std::string_view typed;
    // The tail of `typed` the shell replaces with a candidate, where it says.
    std::optional<std::string_view> replaced;
    // The words read anew from what was typed.
    std::forward_list<std::string> read;
};

// How a script asks: `VARIABLE=NAME PROGRAM -- WORD...`, the line's words
// from the command name up to the word under the cursor; or, besides that,
// `VARIABLE=NAME PROGRAM -` with the line on standard input, in a form the
// module reads. None is zero, so a row that leaves it out is refused.
enum class Asks : std::uint8_t { words = 1, words_or_line };

// Whether the program lists the file names a path candidate can be, in place
// of the shell's own file completion.
enum class FileListing : std::uint8_t {
    none,          // the shell's own completion does
    where_dashed,  // only where one, as a word of its own, starts with '-' and would read as an option
    every_name,    // whatever they are
};

// One shell's module. Every function is a reference, so a row that leaves
// one out does not compile; is_complete checks the rest where the row is
// made. Texts may hold @COMMAND@ and @VARIABLE@ (filled_in fills them).
struct ShellModule {
    // What the completion variable names it: VARIABLE=NAME.
    std::string_view name;
    // The registration script, which also holds @FUNCTION@ (the command name
    // as an identifier) and @PROGRAM@ (`program`'s answer). It reads one
    // candidate a line, as `render` writes them.
    std::string_view script;
    // The program's path as the script names it: read back by the shell as
    // that very path, and printable throughout.
    std::string (&program)(const CompletionGlue& glue);
    Asks asks;
    // The request from the words after `--`, or from `line`, standard input
    // after `-` (only where the script asks so).
    CompletionRequest (&read_request)(std::span<const std::string_view> words, std::optional<std::string_view> line);
    // Whether the program lists the files for a path candidate: `own_word`,
    // the file name is a word of its own; `typed`, what of it is typed.
    FileListing (&lists_files)(bool own_word, std::string_view typed);
    // What goes before a listed name that starts with '-', as a word of its own.
    std::string (&before_dash_name)();
    // The answer the script reads back, one line a candidate, each written
    // so that the shell takes it as exactly that word, in printable text
    // only, so a listed value can neither run as code nor steer the
    // terminal. `typed` is the word under the cursor as on the line, and
    // `replaced` the tail of it the shell replaces, where it says.
    std::string (&render)(std::span<const Candidate> candidates, std::string_view typed,
                          std::optional<std::string_view> replaced);
    // The script's file as the build writes it, the folder a package installs
    // it in (under the data folder, share/) and its file name there.
    std::string_view file;
    std::string_view install_folder;
    std::string_view installed_name;
    // The line that registers the script by hand, and where it goes.
    std::string_view setup_line;
    std::string_view setup_place;
    // The shell's manual page, "name(section)", for SEE ALSO.
    std::string_view manual_page;
};

[[nodiscard]] consteval bool is_complete(const ShellModule& shell) {
    const std::string_view texts[] = {shell.name,           shell.script,     shell.file,        shell.install_folder,
                                      shell.installed_name, shell.setup_line, shell.setup_place, shell.manual_page};
    for (const std::string_view text : texts) {
        if (text.empty()) {
            return false;
        }
    }
    return shell.asks == Asks::words || shell.asks == Asks::words_or_line;
}

// Every shell, in the order the program names them.
[[nodiscard]] std::span<const ShellModule* const> shell_modules();

// The shell the completion variable names, or null for none.
[[nodiscard]] const ShellModule* shell_named(std::string_view name);

// `text` with @COMMAND@, @FUNCTION@ and @VARIABLE@ filled in from `glue`,
// and @PROGRAM@ with `program`.
[[nodiscard]] std::string filled_in(std::string_view text, const CompletionGlue& glue, std::string_view program = {});

// The script that registers completion of `glue.command` in `shell`.
[[nodiscard]] std::string registration_script(const ShellModule& shell, const CompletionGlue& glue);

// `shell`'s answer for `candidates` (ShellModule::render).
[[nodiscard]] std::string render_candidates(std::span<const Candidate> candidates, const ShellModule& shell,
                                            std::string_view typed = {},
                                            std::optional<std::string_view> replaced = std::nullopt);

// A request as the words after `--` give it, each as the shell passed it.
[[nodiscard]] CompletionRequest request_of_words(std::span<const std::string_view> words);

// Row functions that several modules share.
// ShellModule::read_request for a script that hands only the words, as the
// shell passes them.
[[nodiscard]] CompletionRequest words_as_passed(std::span<const std::string_view> words,
                                                std::optional<std::string_view> line);
// ShellModule::program in POSIX single quotes (posix_quoted).
[[nodiscard]] std::string posix_program(const CompletionGlue& glue);
// ShellModule::lists_files where the shell's own file completion, with its
// script's "./" before a name starting with '-', does it all.
[[nodiscard]] FileListing lists_no_files(bool own_word, std::string_view typed);
// ShellModule::lists_files where the shell's own file completion takes no
// prefix: for a word of its own with nothing typed yet, the folder is listed
// here when it holds a name starting with '-'.
[[nodiscard]] FileListing lists_files_where_dashed(bool own_word, std::string_view typed);

// Each word of `request` that holds a quote, a backtick or a backslash,
// read anew by `read` as the shell will pass it; a word without them is as
// typed.
void read_quoted_words(CompletionRequest& request, std::string (&read)(std::string_view typed));

}  // namespace yav::argparse
