/*
 * Builds the script that connects a program's own completion to bash, zsh, fish or elvish.
 * registration_script picks the template for the shell and quotes the program by that shell's
 * rules, then filled replaces the markers. The finished script runs the program with the variable
 * set to the shell's name and the line's words after "--", and turns the tab-separated answer into
 * candidates. An answer of kind "path" makes the script add file names from the shell's own file
 * completion.
 */
#include "yav/argparse/shell_glue.hpp"

#include <array>
#include <utility>

namespace yav::argparse {
namespace {

// The scripts, with @COMMAND@, @FUNCTION@ (the command name as an
// identifier), @PROGRAM@ (quoted for the shell) and @VARIABLE@ filled in.

constexpr std::string_view bash_template =
    R"(# bash completion for @COMMAND@: @COMMAND@ itself answers what may come next.
# A word as the shell will pass it: quotes and backslashes removed (no
# expansion is done), into the variable _@FUNCTION@_word.
_@FUNCTION@_dequote() {
    local word=$1 c quote= i
    _@FUNCTION@_word=
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=; else _@FUNCTION@_word+=$c; fi
        elif [[ $c == '\' ]]; then
            i=$((i + 1))
            _@FUNCTION@_word+=${word:i:1}
        elif [[ -n $quote ]]; then
            if [[ $c == '"' ]]; then quote=; else _@FUNCTION@_word+=$c; fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        else
            _@FUNCTION@_word+=$c
        fi
    done
}
_@FUNCTION@_complete() {
    local line=${COMP_LINE:0:COMP_POINT} at=0 i piece gap own cut answer kind text description file
    local -a words=()
    # bash splits words at "=" and ":" as well; pieces that touch on the line
    # are joined, so the program sees the words it will parse.
    for ((i = 0; i <= COMP_CWORD; i++)); do
        piece=${COMP_WORDS[i]}
        gap=${line:at}
        gap=${gap%%[![:space:]]*}
        at=$((at + ${#gap} + ${#piece}))
        if ((i > 0 && ${#gap} == 0)); then
            words[-1]+=$piece
        else
            words+=("$piece")
        fi
    done
    # The word under the cursor ends at the cursor; bash replaces only its
    # own last piece of it.
    own=${COMP_WORDS[COMP_CWORD]}
    if ((at > ${#line})); then
        words[-1]=${words[-1]:0:${#words[-1]}-(at - ${#line})}
        own=${own:0:${#own}-(at - ${#line})}
    fi
    [[ -z ${own//[=:]/} ]] && own=
    for i in "${!words[@]}"; do
        _@FUNCTION@_dequote "${words[i]}"
        words[i]=$_@FUNCTION@_word
    done
    _@FUNCTION@_dequote "$own"
    own=$_@FUNCTION@_word
    cut=$((${#words[-1]} - ${#own}))
    answer=$(@VARIABLE@=bash @PROGRAM@ -- "${words[@]}" 2>/dev/null) || return 0
    COMPREPLY=()
    while IFS=$'\t' read -r kind text description; do
        case $kind in
        path)
            compopt -o filenames 2>/dev/null
            while IFS= read -r file; do
                COMPREPLY+=("$text$file")
            done < <(compgen -f -- "${words[-1]:${#text}}")
            ;;
        ?*) COMPREPLY+=("$text") ;;
        esac
    done <<<"$answer"
    for i in "${!COMPREPLY[@]}"; do
        COMPREPLY[i]=${COMPREPLY[i]:cut}
    done
}
complete -o nosort -F _@FUNCTION@_complete @COMMAND@
)";

// The first tab ends the kind and the second ends the text. _describe separates a candidate from
// its description with a colon, so colons inside the text are escaped. For a path, compset moves
// the text already settled out of the part being matched: with "--file=sr" and the text "--file=",
// _files completes only "sr". ret stays 1 until something has been added, which tells zsh that
// nothing matched.
constexpr std::string_view zsh_template = R"(#compdef @COMMAND@
# zsh completion for @COMMAND@: @COMMAND@ itself answers what may come next.
_@FUNCTION@_complete() {
    local line kind text description ret=1
    local -a described
    # The words as the shell will pass them; the one under the cursor up to
    # the cursor, as zsh gives it unquoted in $PREFIX.
    for line in "${(@f)$(@VARIABLE@=zsh @PROGRAM@ -- "${(@Q)words[1,CURRENT-1]}" "$PREFIX" 2>/dev/null)}"; do
        kind=${line%%$'\t'*}
        line=${line#*$'\t'}
        text=${line%%$'\t'*}
        description=${line#*$'\t'}
        case $kind in
        path)
            [[ -n $text ]] && compset -P "${(b)text}"
            _files && ret=0
            ;;
        ?*) described+=("${text//:/\\:}${description:+:$description}") ;;
        esac
    done
    (( ${#described} )) && _describe -t candidates @COMMAND@ described && ret=0
    return ret
}
# Autoloaded from fpath, this file is the completion function's body and runs at
# each completion: first while being loaded, then as a function. Sourced, it registers.
if [[ ${zsh_eval_context[-1]} == (loadautofunc|shfunc) ]]; then
    _@FUNCTION@_complete "$@"
else
    compdef _@FUNCTION@_complete @COMMAND@
fi
)";

// string sub counts from 1, so the path typed so far starts one past the length of the text: after
// "--file=", 7 characters, it starts at 8. Each file is printed with that text in front again,
// because a candidate stands for the whole token. The first complete line erases completions
// registered earlier for the command; -f in the second keeps fish from adding files on its own, so
// they appear only for an answer of kind "path".
constexpr std::string_view fish_template =
    R"(# fish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
function __@FUNCTION@_complete
    # One word even when the token is empty ("yav "): collected with
    # --allow-empty, an empty token comes back as two.
    # The token as typed, then as the shell will pass it (quotes and
    # escapes removed), as the earlier words already are.
    set -l current (commandline -ct | string unescape | string collect)
    set -q current[1]; or set current ''
    set -l words (commandline -opc) $current
    @VARIABLE@=fish @PROGRAM@ -- $words 2>/dev/null | while read -l -d \t kind text description
        switch $kind
            case path
                set -l typed (string sub -s (math (string length -- $text) + 1) -- $current)
                for file in (__fish_complete_path $typed)
                    printf '%s%s\n' $text $file
                end
            case '?*'
                printf '%s\t%s\n' $text $description
        end
    end
end
complete -c @COMMAND@ -e
complete -c @COMMAND@ -f -a '(__@FUNCTION@_complete)'
)";

// A path answer completes only what follows the text in the last word, then puts the text back in
// front of each file's stem; the suffix and display of the file candidate are carried over. A
// description changes only what is displayed, as "text (description)", while the text alone is
// inserted.
constexpr std::string_view elvish_template =
    R"(# elvish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
use str
set edit:completion:arg-completer[@COMMAND@] = {|@words|
    tmp E:@VARIABLE@ = elvish
    (external @PROGRAM@) -- $@words 2>/dev/null | from-lines | each {|line|
        var kind text description = (str:split "\t" $line)
        if (eq $kind path) {
            var typed = $words[-1]
            edit:complete-filename $typed[(count $text)..] | each {|file|
                edit:complex-candidate $text$file[stem] &code-suffix=$file[code-suffix] &display=$file[display]
            }
        } elif (eq $description '') {
            edit:complex-candidate $text
        } else {
            edit:complex-candidate $text &display=$text' ('$description')'
        }
    }
}
)";

// `text` in single quotes for a shell; `escape` gives what a character the
// quotes cannot hold is written as, or nothing for one they can.
std::string single_quoted(std::string_view text, std::string_view (*escape)(char)) {
    // An empty escape means the character stands as it is, so an escape function cannot drop one.
    // With posix_escape, it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : text) {
        const std::string_view escaped = escape(c);
        if (escaped.empty()) {
            out.push_back(c);
        } else {
            out.append(escaped);
        }
    }
    return out + "'";
}

// POSIX shells: a quote ends the quotes, an escaped one, and opens them again.
std::string_view posix_escape(char c) {
    // The escape functions return views of string literals, which last as long as the program, so
    // no view outlives its text.
    return c == '\'' ? "'\\''" : "";
}
// fish: a backslash escapes a quote or a backslash inside them.
std::string_view fish_escape(char c) {
    if (c == '\'') {
        return "\\'";
    }
    // Without this, a backslash at the end of the text would escape the closing quote and leave
    // the string open.
    return c == '\\' ? "\\\\" : "";
}
// elvish: a quote is doubled.
std::string_view elvish_escape(char c) {
    return c == '\'' ? "''" : "";
}

// The command name as shell function names allow it.
std::string identifier(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Compared byte by byte against ASCII ranges, so the locale plays no part: "my-tool" gives
        // "my_tool", and a character of two UTF-8 bytes gives two underscores. A leading digit may
        // stay because the templates put an underscore before the name.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out.push_back(plain ? c : '_');
    }
    return out;
}

// Copies the pattern in a single pass, consuming it from the front. Inserted values are not
// scanned again, so a program path that happens to contain "@COMMAND@" comes out unchanged. No
// marker is a prefix of another, so the order of the fields does not matter.
std::string filled(std::string_view pattern, const std::array<std::pair<std::string_view, std::string>, 4>& fields) {
    std::string out;
    while (!pattern.empty()) {
        const std::size_t at = pattern.find('@');
        // When no '@' is left, at is npos and substr takes the whole remainder, so the tail is
        // copied before the loop ends.
        out.append(pattern.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        pattern.remove_prefix(at);
        bool replaced = false;
        for (const auto& [name, value] : fields) {
            if (pattern.starts_with(name)) {
                out.append(value);
                pattern.remove_prefix(name.size());
                replaced = true;
                break;
            }
        }
        // The scripts have '@' signs of their own, as in "${words[@]}". Such a sign is copied and
        // stepped over; if it stayed in the pattern, the next find would stop at it again and the
        // loop would not end.
        if (!replaced) {
            out.push_back('@');
            pattern.remove_prefix(1);
        }
    }
    return out;
}

// The position is the Shell value: bash 0, zsh 1, fish 2, elvish 3. shell_named turns an index
// into a Shell and shell_name does the reverse, so a new shell must take the same place here and
// in the enum.
constexpr std::array shell_names{std::string_view("bash"), std::string_view("zsh"), std::string_view("fish"),
                                 std::string_view("elvish")};

}  // namespace

std::optional<Shell> shell_named(std::string_view name) {
    // Only the exact lower-case name matches: "Bash" or "/bin/bash" gives nullopt.
    for (std::size_t index = 0; index < shell_names.size(); ++index) {
        if (shell_names[index] == name) {
            return static_cast<Shell>(index);
        }
    }
    return std::nullopt;
}

std::string_view shell_name(Shell shell) {
    // at() checks the range, so a value that is no enumerator throws std::out_of_range instead of
    // reading past the array.
    return shell_names.at(static_cast<std::size_t>(shell));
}

std::string registration_script(Shell shell, const CompletionGlue& glue) {
    std::string_view pattern;
    std::string program;
    // Template and escape function must be chosen together, since each shell reads single quotes
    // by its own rules; bash and zsh share the POSIX form. There is no default case, so a compiler
    // can warn when a new Shell is not handled.
    switch (shell) {
        case Shell::bash:
            pattern = bash_template;
            program = single_quoted(glue.program, posix_escape);
            break;
        case Shell::zsh:
            pattern = zsh_template;
            program = single_quoted(glue.program, posix_escape);
            break;
        case Shell::fish:
            pattern = fish_template;
            program = single_quoted(glue.program, fish_escape);
            break;
        case Shell::elvish:
            pattern = elvish_template;
            program = single_quoted(glue.program, elvish_escape);
            break;
    }
    // Only the program arrives quoted. The command and the variable are inserted as given, because
    // the scripts use them as bare words, and the function marker takes the command reduced to an
    // identifier.
    return filled(pattern, {{{"@COMMAND@", std::string(glue.command)},
                             {"@FUNCTION@", identifier(glue.command)},
                             {"@PROGRAM@", std::move(program)},
                             {"@VARIABLE@", std::string(glue.variable)}}});
}

}  // namespace yav::argparse
