# bash completion for @COMMAND@: @COMMAND@ itself answers what may come next.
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
# Listed sorted, as in the other shells.
complete -F _@FUNCTION@_complete @COMMAND@
