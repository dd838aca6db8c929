#include "yav/argparse/shell_glue.hpp"

#include <array>
#include <utility>

#include "yav/argparse/escape.hpp"
#include "yav/argparse/shell_answer.hpp"
#include "yav/argparse/utf8.hpp"

namespace yav::argparse {
namespace {

// The scripts, with @COMMAND@, @FUNCTION@ (the command name as an
// identifier), @PROGRAM@ (quoted for the shell) and @VARIABLE@ filled in.

constexpr std::string_view bash_template =
    R"(# bash completion for @COMMAND@: @COMMAND@ itself answers what may come next.
_@FUNCTION@_complete() {
    local answer line kind text
    # bash splits words at "=" and ":" as well; @COMMAND@ joins the pieces that
    # touch on the line, up to the cursor, so it sees the words it will parse.
    # They go as typed: it reads their quotes and writes each candidate back
    # quoted to fit what is typed. Nothing here walks the line, so a TAB
    # costs the same after a long pasted message; and they go on standard
    # input, each ended by a NUL, as no argument may be that long. First
    # goes $2, the part of the word that readline replaces (after its last
    # break, whatever COMP_WORDBREAKS holds), so each candidate is written
    # from there on.
    answer=$(printf '%s\0' "$2" "${COMP_LINE:0:COMP_POINT}" "${COMP_WORDS[@]:0:COMP_CWORD+1}" |
        @VARIABLE@=bash @PROGRAM@ - 2>/dev/null) || return 0
    COMPREPLY=()
    # Each line is KIND<TAB>TEXT<TAB>DESCRIPTION, cut at its first two TABs:
    # IFS would take two TABs for one, and an empty text's description for
    # its text.
    while IFS= read -r line; do
        kind=${line%%$'\t'*}
        line=${line#*$'\t'}
        text=${line%%$'\t'*}
        case $kind in
        # A file name: bash's own completion, as for a command it knows
        # nothing of (~user and $VAR too), which quotes it.
        path) compopt -o bashdefault -o default 2>/dev/null ;;
        # A file name @COMMAND@ listed in place of bash's own: no space after a folder.
        file)
            COMPREPLY+=("$text")
            [[ $text == */ ]] && compopt -o nospace 2>/dev/null
            ;;
        ?*) COMPREPLY+=("$text") ;;
        esac
    done <<<"$answer"
}
# Listed sorted, as zsh, fish and elvish list them.
complete -F _@FUNCTION@_complete @COMMAND@
)";

constexpr std::string_view zsh_template = R"(#compdef @COMMAND@
# zsh completion for @COMMAND@: @COMMAND@ itself answers what may come next.
_@FUNCTION@_complete() {
    local line kind text description described entry ret=1
    local -a subcommands options values quoted shown expl dash_ignored
    # The words as the shell will pass them; the one under the cursor up to
    # the cursor, as zsh gives it unquoted in $PREFIX.
    for line in "${(@f)$(@VARIABLE@=zsh @PROGRAM@ -- "${(@Q)words[1,CURRENT-1]}" "$PREFIX" 2>/dev/null)}"; do
        kind=${line%%$'\t'*}
        line=${line#*$'\t'}
        text=${line%%$'\t'*}
        description=${line#*$'\t'}
        case $kind in
        path)
            [[ -n $text ]] && compset -P "${(b)${(Q)text}}"
            if [[ -z $text$PREFIX ]]; then
                # A name of its own starting with '-' would read as an option:
                # it goes in as ./-name, every other name as zsh's own.
                dash_ignored=('-*' "?*${^fignore[@]}")
                _files -F dash_ignored && ret=0
                _path_files -P ./ -g '-*' && ret=0
            else
                _files && ret=0
            fi
            ;;
        ?*)
            # A candidate that needs quoting comes quoted, and goes in as it
            # came, since zsh would insert what is not printable raw. Inside
            # a quote the user opened, zsh quotes it for that quote, and one
            # that only $'...' can carry is left out.
            # _describe reads a backslash as an escape, in the match and in
            # its description: each is doubled, and a colon escaped.
            entry=
            described=${description//\\/\\\\}
            if [[ $text == "${(Q)text}" ]]; then
                entry="${text//:/\\:}${description:+:$described}"
            elif [[ -n $compstate[quote] ]]; then
                [[ $text == *"$'"* ]] || entry="${${${(Q)text}//\\/\\\\}//:/\\:}${description:+:$described}"
            else
                quoted+=("$text")
                shown+=("$text${description:+  -- $description}")
            fi
            # Each kind under a tag of its own, as zsh users style and order them.
            if [[ -n $entry ]]; then
                case $kind in
                subcommand) subcommands+=("$entry") ;;
                option) options+=("$entry") ;;
                *) values+=("$entry") ;;
                esac
            fi
            ;;
        esac
    done
    (( ${#subcommands} )) && _describe -t subcommands subcommand subcommands && ret=0
    (( ${#options} )) && _describe -t options option options && ret=0
    (( ${#values} )) && _describe -t values value values && ret=0
    (( ${#quoted} )) && _wanted values expl value compadd -Q -U -l -d shown -a quoted && ret=0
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

constexpr std::string_view fish_template =
    R"(# fish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
# The line up to the cursor goes as typed, on standard input: @COMMAND@ reads
# its words as fish will pass them, since having fish split a long line
# costs a TAB more than all the rest. Each candidate ends in a NUL, as its
# text may hold a newline; printf %b reads the escapes it comes with.
# Whether the word is a file name is kept for __@FUNCTION@_wants_file, so
# one TAB runs @COMMAND@ once.
function __@FUNCTION@_complete
    set -g __@FUNCTION@_asked (commandline -ct)
    set -g __@FUNCTION@_file 0
    commandline -pc | @VARIABLE@=fish @PROGRAM@ - 2>/dev/null | while read -l -d \t kind text description
        switch $kind
            case path
                set -g __@FUNCTION@_file 1
            case '?*'
                printf '%b\t%s\0' $text $description
        end
    end
end
# True when the word under the cursor is a file name: fish completes it.
# fish asks this right after __@FUNCTION@_complete, whose answer it takes,
# once; asked alone, or for another word, it asks @COMMAND@.
function __@FUNCTION@_wants_file
    set -l asked (commandline -ct)
    if not set -q __@FUNCTION@_asked; or test "$__@FUNCTION@_asked" != "$asked"
        __@FUNCTION@_complete >/dev/null
    end
    set -e __@FUNCTION@_asked
    test $__@FUNCTION@_file = 1
end
complete -c @COMMAND@ -e
complete -c @COMMAND@ -n __@FUNCTION@_wants_file -F
# Added last, so fish runs it first.
complete -c @COMMAND@ -f -a '(__@FUNCTION@_complete | string split0)'
)";

constexpr std::string_view elvish_template =
    R"(# elvish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
# Its answer is JSON, one object a candidate, so a text may hold any character.
use re
use str
# The folder a leading ~, ~user or $E:NAME of a file name stands for.
fn -@FUNCTION@-expanded {|head|
    if (eq $head '~') {
        put $E:HOME
    } elif (str:has-prefix $head '~') {
        (external getent) passwd $head[1..] 2>/dev/null | from-lines | each {|entry| put (str:split ':' $entry)[5] }
    } else {
        get-env (str:trim-prefix $head '$E:')
    }
}
set edit:completion:arg-completer[@COMMAND@] = {|@words|
    tmp E:@VARIABLE@ = elvish
    (external @PROGRAM@) -- $@words 2>/dev/null | from-json | each {|c|
        if (eq $c[kind] path) {
            var typed = (str:trim-prefix $words[-1] $c[text])
            # Files are looked for where a leading ~ or variable points; each
            # candidate keeps it as typed.
            var head expanded = '' ''
            re:find '^(~[^/]*|\$E:[A-Za-z_][A-Za-z0-9_]*)' $typed | each {|m|
                set head = $m[text]
                try { set expanded = (-@FUNCTION@-expanded $head) } catch { set expanded = $head }
            }
            edit:complete-filename $expanded(str:trim-prefix $typed $head) | each {|file|
                var stem = $head(str:trim-prefix $file[stem] $expanded)
                # A name of its own starting with '-' would read as an option.
                if (and (eq $c[text] '') (str:has-prefix $stem '-')) {
                    set stem = './'$stem
                }
                edit:complex-candidate $c[text]$stem &code-suffix=$file[code-suffix] &display=$file[display]
            }
        } elif (eq $c[description] '') {
            edit:complex-candidate $c[text] &display=$c[shown]
        } else {
            edit:complex-candidate $c[text] &display=$c[shown]' ('$c[description]')'
        }
    }
}
)";

constexpr std::string_view nushell_template =
    R"(# nushell completion for @COMMAND@: @COMMAND@ itself answers what may come next.
# An external completer for @COMMAND@'s lines; every other line goes to the
# completer set before this one, or, with none, to nushell's own.
# The words go as typed, quotes and all: @COMMAND@ reads them as nushell will
# pass them, and writes each candidate as a nushell string that reads back
# as exactly that word, file names included; one typed from '~' on is
# nushell's own file completion, which a null answer asks for.
let @FUNCTION@_previous = $env.config?.completions?.external?.completer?
$env.config.completions.external.enable = true
$env.config.completions.external.completer = {|spans|
    if ($spans | is-empty) or ($spans.0 != '@COMMAND@') {
        if $@FUNCTION@_previous == null { return null }
        return (do $@FUNCTION@_previous $spans)
    }
    let answer = (with-env {@VARIABLE@: nushell} { ^@PROGRAM@ -- ...$spans | complete })
    if $answer.exit_code != 0 { return [] }
    let candidates = ($answer.stdout | lines | each {|line| $line | from json })
    if ($candidates | any {|c| $c.kind == 'path' and $c.value == null }) { return null }
    $candidates | each {|c| {value: $c.value, description: $c.description} }
}
)";

// The program as a nushell string, with nushell's escapes for a quote, a
// backslash and every character a terminal would not show as itself (so not
// in the single quotes the other shells get). No nushell string holds a path
// that is not UTF-8: the command is then found on PATH.
std::string nushell_program(const CompletionGlue& glue) {
    std::string out;
    if (!append_nushell_string(out, glue.program)) {
        out.clear();
        static_cast<void>(append_nushell_string(out, glue.command));
    }
    return out;
}

// `text` in single quotes for a shell; `escape` gives what a character the
// quotes cannot hold is written as, or nothing for one they can.
std::string single_quoted(std::string_view text, std::string_view (*escape)(char)) {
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
    return c == '\'' ? "'\\''" : "";
}
// fish: a backslash escapes a quote or a backslash inside them.
std::string_view fish_escape(char c) {
    if (c == '\'') {
        return "\\'";
    }
    return c == '\\' ? "\\\\" : "";
}
// elvish: a quote is doubled.
std::string_view elvish_escape(char c) {
    return c == '\'' ? "''" : "";
}

// The program's path as each shell's script names it: in the shell's single
// quotes, or, when it holds what a terminal would not show as itself (a
// control, a bidirectional mark, a byte that is not UTF-8), with each such
// byte escaped, so that printing the script shows nothing raw and the shell
// still reads the very path: $'...' in bash and zsh, fish's \XHH between
// single-quoted runs, an elvish double-quoted string's \xHH.
struct PathPiece {
    std::size_t length;  // one character, or one byte that is not UTF-8
    bool raw;
};

PathPiece path_piece_at(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        return {1, c < 0x20 || c == 0x7F};
    }
    const utf8::Step step = utf8::decode(text, pos);
    return {step.length, !step.valid || is_escaped(step.code_point)};
}

bool holds_raw(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const PathPiece piece = path_piece_at(text, pos);
        if (piece.raw) {
            return true;
        }
        pos += piece.length;
    }
    return false;
}

void append_hex_byte(std::string& out, std::string_view prefix, char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(byte);
    out.append(prefix).push_back(digits[b >> 4U]);
    out.push_back(digits[b & 0xFU]);
}

// `text` as one word: printable runs quoted by `quote`, each raw byte
// written by `byte`, inside `open` and `close`.
template <class Quote, class Byte>
std::string with_raw_escaped(std::string_view text, std::string_view open, std::string_view close, Quote quote,
                             Byte byte) {
    std::string out(open);
    std::size_t run = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const PathPiece piece = path_piece_at(text, pos);
        if (piece.raw) {
            quote(out, text.substr(run, pos - run));
            for (const char b : text.substr(pos, piece.length)) {
                byte(out, b);
            }
            run = pos + piece.length;
        }
        pos += piece.length;
    }
    quote(out, text.substr(run));
    return out.append(close);
}

std::string program_for(Shell shell, std::string_view path) {
    const auto inside = [](std::string_view specials) {
        return [specials](std::string& out, std::string_view run) {
            for (const char c : run) {
                if (specials.find(c) != std::string_view::npos) {
                    out.push_back('\\');
                }
                out.push_back(c);
            }
        };
    };
    switch (shell) {
        case Shell::bash:
        case Shell::zsh:
            if (!holds_raw(path)) {
                return single_quoted(path, posix_escape);
            }
            return with_raw_escaped(path, "$'", "'", inside("'\\"),
                                    [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
        case Shell::fish:
            if (!holds_raw(path)) {
                return single_quoted(path, fish_escape);
            }
            return with_raw_escaped(
                path, "", "",
                [](std::string& out, std::string_view run) {
                    if (!run.empty()) {
                        out.append(single_quoted(run, fish_escape));
                    }
                },
                [](std::string& out, char b) { append_hex_byte(out, "\\X", b); });
        case Shell::elvish:
            if (!holds_raw(path)) {
                return single_quoted(path, elvish_escape);
            }
            return with_raw_escaped(path, "\"", "\"", inside("\"\\"),
                                    [](std::string& out, char b) { append_hex_byte(out, "\\x", b); });
        case Shell::nushell: break;
    }
    return {};
}

// The command name as shell function names allow it.
std::string identifier(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out.push_back(plain ? c : '_');
    }
    return out;
}

std::string filled(std::string_view pattern, const std::array<std::pair<std::string_view, std::string>, 4>& fields) {
    std::string out;
    while (!pattern.empty()) {
        const std::size_t at = pattern.find('@');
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
        if (!replaced) {
            out.push_back('@');
            pattern.remove_prefix(1);
        }
    }
    return out;
}

constexpr std::array shell_names{std::string_view("bash"), std::string_view("zsh"), std::string_view("fish"),
                                 std::string_view("elvish"), std::string_view("nushell")};

}  // namespace

std::optional<Shell> shell_named(std::string_view name) {
    for (std::size_t index = 0; index < shell_names.size(); ++index) {
        if (shell_names[index] == name) {
            return static_cast<Shell>(index);
        }
    }
    return std::nullopt;
}

std::string_view shell_name(Shell shell) {
    return shell_names.at(static_cast<std::size_t>(shell));
}

std::string registration_script(Shell shell, const CompletionGlue& glue) {
    std::string_view pattern;
    std::string program;
    switch (shell) {
        case Shell::bash:
            pattern = bash_template;
            program = program_for(shell, glue.program);
            break;
        case Shell::zsh:
            pattern = zsh_template;
            program = program_for(shell, glue.program);
            break;
        case Shell::fish:
            pattern = fish_template;
            program = program_for(shell, glue.program);
            break;
        case Shell::elvish:
            pattern = elvish_template;
            program = program_for(shell, glue.program);
            break;
        case Shell::nushell:
            pattern = nushell_template;
            program = nushell_program(glue);
            break;
    }
    return filled(pattern, {{{"@COMMAND@", std::string(glue.command)},
                             {"@FUNCTION@", identifier(glue.command)},
                             {"@PROGRAM@", std::move(program)},
                             {"@VARIABLE@", std::string(glue.variable)}}});
}

}  // namespace yav::argparse
