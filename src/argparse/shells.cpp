/*
 * Holds the table of shell modules and the helpers they share. A caller finds a module by name,
 * then passes it on to get its registration script or its rendered candidates; what differs
 * between shells is reached through the module's own members. The request helpers turn the words
 * of a line into a CompletionRequest, first as typed and then, through read_quoted_words, as the
 * shell would read them.
 */
#include "yav/argparse/shells.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "yav/argparse/shell_quoting.hpp"

namespace yav::argparse {

// The modules, each made in its own source under shells/.
extern const ShellModule bash_shell;
extern const ShellModule zsh_shell;
extern const ShellModule fish_shell;
extern const ShellModule elvish_shell;
extern const ShellModule nushell_shell;

namespace {

// Only addresses are stored, so the table is a compile-time constant although the modules are
// defined in other sources.
constexpr std::array modules{&bash_shell, &zsh_shell, &fish_shell, &elvish_shell, &nushell_shell};

// The command name as shell function names allow it.
[[gnu::cold]] std::string identifier(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Each byte is judged alone and without the locale: "my-tool" gives my_tool, and a
        // two-byte character gives two underscores.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out.push_back(plain ? c : '_');
    }
    return out;
}

}  // namespace

std::span<const ShellModule* const> shell_modules() {
    return modules;
}

// The match is exact, case included; an unknown name gives a null pointer, which the caller must
// check for.
const ShellModule* shell_named(std::string_view name) {
    for (const ShellModule* shell : modules) {
        if (shell->name == name) {
            return shell;
        }
    }
    return nullptr;
}

// Goes through `text` once. A value put in is not searched again, so a program path that itself
// holds "@COMMAND@" stays as it is.
[[gnu::cold]] std::string filled_in(std::string_view text, const CompletionGlue& glue, std::string_view program) {
    const std::array<std::pair<std::string_view, std::string>, 4> fields{{{"@COMMAND@", std::string(glue.command)},
                                                                          {"@FUNCTION@", identifier(glue.command)},
                                                                          {"@PROGRAM@", std::string(program)},
                                                                          {"@VARIABLE@", std::string(glue.variable)}}};
    std::string out;
    while (!text.empty()) {
        const std::size_t at = text.find('@');
        out.append(text.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at);
        bool replaced = false;
        for (const auto& [name, value] : fields) {
            if (text.starts_with(name)) {
                out.append(value);
                text.remove_prefix(name.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // An '@' that starts none of the fields is the script's own, as in "$@", and is kept.
            out.push_back('@');
            text.remove_prefix(1);
        }
    }
    return out;
}

// The module's `program` must return the path already quoted for its shell, as filled_in puts it
// in unchanged.
[[gnu::cold]] std::string registration_script(const ShellModule& shell, const CompletionGlue& glue) {
    return filled_in(shell.script, glue, shell.program(glue));
}

[[gnu::cold]] std::string render_candidates(std::span<const Candidate> candidates, const ShellModule& shell,
                                            std::string_view typed, std::optional<std::string_view> replaced) {
    return shell.render(candidates, typed, replaced);
}

[[gnu::cold]] CompletionRequest request_of_words(std::span<const std::string_view> words) {
    CompletionRequest request;
    request.words.assign(words.begin(), words.end());
    // The last word is the one being completed. It is kept here as typed, and read_quoted_words
    // later changes only `words`.
    request.typed = words.empty() ? std::string_view{} : words.back();
    return request;
}

[[gnu::cold]] CompletionRequest words_as_passed(std::span<const std::string_view> words,
                                                std::optional<std::string_view> /*line*/) {
    return request_of_words(words);
}

[[gnu::cold]] std::string posix_program(const CompletionGlue& glue) {
    return posix_quoted(glue.program);
}

[[gnu::cold]] FileListing lists_no_files(bool /*own_word*/, std::string_view /*typed*/) {
    return FileListing::none;
}

[[gnu::cold]] FileListing lists_files_where_dashed(bool own_word, std::string_view typed) {
    return own_word && typed.empty() ? FileListing::where_dashed : FileListing::none;
}

[[gnu::cold]] void read_quoted_words(CompletionRequest& request, std::string (&read)(std::string_view typed)) {
    for (std::string_view& word : request.words) {
        if (word.find_first_of("'\"\\`") != std::string_view::npos) {
            // request.read owns the new string and the word becomes a view of it. Adding at the
            // front leaves the earlier strings in place, so views already made stay valid.
            word = request.read.emplace_front(read(word));
        }
    }
}

}  // namespace yav::argparse
