# elvish completion for @COMMAND@: @COMMAND@ itself answers what may come next.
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
