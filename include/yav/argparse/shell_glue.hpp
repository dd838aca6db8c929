#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The completion scripts are thin: each hands the words of the line to the
// program and shows its answer (argparse::complete), so no shell decides
// what may come next on its own.
namespace yav::argparse {

enum class Shell : std::uint8_t { bash, zsh, fish, elvish, nushell };
inline constexpr std::array all_shells{Shell::bash, Shell::zsh, Shell::fish, Shell::elvish, Shell::nushell};

[[nodiscard]] std::optional<Shell> shell_named(std::string_view name);
[[nodiscard]] std::string_view shell_name(Shell shell);

// What a shell needs to ask `program` for completions.
struct CompletionGlue {
    std::string_view command;   // the command name the shell completes: "yav"
    std::string_view program;   // what the script runs: "yav", or a path to the binary
    std::string_view variable;  // the environment variable that asks: "YAV_COMPLETE"
};

// The script that registers completion of `glue.command` in `shell`. It runs
// `VARIABLE=<shell> PROGRAM -- WORD...`, with the line's words from the
// command name up to the word under the cursor (empty when none is begun),
// or `VARIABLE=<shell> PROGRAM -` with the line on standard input: fish's
// script hands the line up to the cursor (read_fish_line), bash's the part
// of the word readline replaces, that line and then readline's pieces of it
// (join_bash_pieces), each ended by a NUL. It reads one candidate a line,
// "KIND<TAB>TEXT<TAB>DESCRIPTION", cut at the TABs (no field is ever split
// by the shell's IFS rules, which would merge two TABs).
[[nodiscard]] std::string registration_script(Shell shell, const CompletionGlue& glue);

}  // namespace yav::argparse
