#compdef @COMMAND@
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
