# nushell completion for @COMMAND@: @COMMAND@ itself answers what may come next.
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
