# fish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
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
