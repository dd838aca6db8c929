#!/usr/bin/env bash
# What real shells offer once yav's completion is registered. bash, zsh, fish
# and elvish each run the script yav prints (YAV_COMPLETE=<shell>), then the
# file the build generated for it with `yav` found on PATH. Then, in each
# shell as a user types, ids a program lists and awkward file names are
# completed and the line run: each reaches the program as it is, and nothing
# in it runs.
# Usage: completion_test.sh YAV_BINARY COMPLETIONS_DIR LISTING_PROBE
# A waiting read gives up after 60 seconds times YAV_TEST_TIME_FACTOR (1 by
# default), which only a shell that stopped answering reaches.
set -uo pipefail
yav=$(realpath "$1")
dir=$(realpath "$2")
probe=$(realpath "$3")
failures=0
export YAV_TEST_TIME_FACTOR=${YAV_TEST_TIME_FACTOR:-1}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[[ -x $yav ]] || { echo "FAIL: $1 is not an executable"; exit 1; }
[[ -x $probe ]] || { echo "FAIL: $3 is not an executable"; exit 1; }
missing=()
for tool in zsh fish elvish python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
for tool in "${missing[@]}"; do
  fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
have() { [[ " ${missing[*]} " != *" $1 "* ]]; }

# Completion looks at the working directory, and the shells must not read or
# write the user's own configuration and history.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home" "$work/zdot" "$work/files/drafts" "$work/share/elvish/lib" "$work/dashed/-d" \
  "$work/dash_folder/-d"
ln -s "$yav" "$work/bin/yav"
ln -s "$dir/yav.elv" "$work/share/elvish/lib/yav.elv"
touch "$work/files/notes.txt" "$work/files/plan.md" "$work/home/at-home.txt" -- "$work/dashed/-a.txt" \
  "$work/dashed/b.txt"
cd "$work/files" || exit 1
export HOME=$work/home TERM=dumb
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_DATA_DIRS ENV BASH_ENV
on_path=$work/bin:$PATH

# The scripts yav prints run yav by its absolute path; the generated files
# run `yav` from PATH and are otherwise the same text.
declare -A file_of=([bash]=yav.bash [zsh]=_yav [fish]=yav.fish [elvish]=yav.elv)
for shell in bash zsh fish elvish; do
  YAV_COMPLETE=$shell "$yav" >"$work/printed.$shell" || fail "$shell: YAV_COMPLETE=$shell yav exits with $?"
  printed=$(<"$work/printed.$shell")
  [[ $printed == *"'$yav'"* ]] || fail "$shell: the printed script does not run '$yav'"
  if [[ ! -f $dir/${file_of[$shell]} ]]; then
    fail "$shell: $dir/${file_of[$shell]} was not generated"
  elif [[ ${printed//"'$yav'"/"'yav'"} != "$(<"$dir/${file_of[$shell]}")" ]]; then
    fail "$shell: $dir/${file_of[$shell]} differs from what YAV_COMPLETE=$shell yav prints"
  fi
done

# LINE|OFFERED: the line as typed up to the cursor, and every word the shell
# offers for it, in any order.
# The visible subcommands come from the shared fixture the records are checked against.
visible=$(dirname "$0")/golden/visible_subcommands.txt
top=$(sed -n 's/^yav: //p' "$visible")
live=$(sed -n 's/^yav live: //p' "$visible")
[[ -n $top && -n $live ]] || { echo "FAIL: $visible lists no subcommands of yav or yav live"; exit 1; }
li=$(tr ' ' '\n' <<<"$top" | grep '^li' | xargs) # those a typed "li" may begin
# The options of a command as the grammar declares them: the names the
# generated reference lists for `yav COMMAND` (docs/reference.md, which the
# golden test holds to the grammar), so an option added to a record reaches
# these cases with no edit here.
reference=$(dirname "$0")/../docs/reference.md
options_of() {
  awk -v head="## yav $1" '$0 == head { on = 1; next } /^## / { on = 0 }
    on && /^\| `-/ { split($0, cell, "`"); n = split(cell[2], names, ", ")
      for (i = 1; i <= n; i++) { sub(/ .*/, "", names[i]); print names[i] } }' "$reference" | xargs
}
send_long=$(options_of send | tr ' ' '\n' | grep -- '^--' | xargs)
poll=$(options_of poll | tr ' ' '\n' | grep -vx -- --psyche | xargs)
[[ $send_long == *--help* && $poll == *--help* ]] || { echo "FAIL: $reference lists no options of send or poll"; exit 1; }
alarm="yav new-alarm me 5m"
every_shell=(
  "yav |$top"
  "yav li|$li"
  "yav _e|"
  "yav del|"
  "yav -|-h --help -V --version"
  "yav live |$live"
  "yav live sig|signoff"
  "yav live signoff a1 -|-h --help -m --message"
  # A flag given once, in any spelling, is not offered again.
  "yav live signoff a1 -mbye -|-h --help"
  "yav live signoff a1 -m bye -|-h --help"
  "yav live signoff a1 --message bye -|-h --help"
  "yav live signoff a1 --message=bye -|-h --help"
  "yav poll myid -|$poll --psyche"
  "yav poll myid --psyche -|$poll"
  "yav poll myid --vevovi -|$poll"
  "yav send t --|$send_long"
  # Once trailing words have begun, "-x" would be message text, not an option.
  "yav live amend-signoff s1 extra -|"
  "$alarm hello -|"
  "yav send t -- |"
  "yav help |$top"
  "yav help li|$li"
  "yav help deliver |"
  "yav help help |"
  "yav help live help |"
  "yav live help help |"
)
# Quoted words are read as the shell will pass them. (Elvish hands its
# completer words already parsed, so there is nothing of its own to check.)
quoted_words=(
  "yav help 'live' st|start stop"
  "yav help \"li|$li"
)
# File names, which each shell lists itself and shows its own way.
# shellcheck disable=SC2034 # the tables are read by name (check, lines_of)
# bash completes file names itself once the function offers none, so they
# are checked in an interactive bash below.
bash_cases=("${every_shell[@]}" "${quoted_words[@]}")
# bash replaces only the piece after "=", so it lists bare names.
bash_file_listings=(
  "$alarm --message-file |drafts/ notes.txt plan.md"
  "$alarm --message-file=|drafts/ notes.txt plan.md"
)
# shellcheck disable=SC2034
zsh_cases=("${every_shell[@]}" "${quoted_words[@]}"
  "$alarm --message-file |drafts/ notes.txt plan.md"
  "$alarm --message-file p|plan.md"
  "$alarm --message-file=|drafts/ notes.txt plan.md"
  "$alarm --message-file=no|notes.txt"
)
fish_cases=("${every_shell[@]}" "${quoted_words[@]}"
  "$alarm --message-file |drafts/ notes.txt plan.md"
  "$alarm --message-file p|plan.md"
  "$alarm --message-file=|--message-file=drafts/ --message-file=notes.txt --message-file=plan.md"
  "$alarm --message-file=no|--message-file=notes.txt"
)
# A leading ~ or variable is where the shell's own completion looks, kept as typed.
# shellcheck disable=SC2034
elvish_cases=("${every_shell[@]}" "${fish_cases[@]: -4}"
  "$alarm --message-file ~/|~/at-home.txt"
  "$alarm --message-file=~/|--message-file=~/at-home.txt"
  "$alarm --message-file=\$E:HOME/a|--message-file=\$E:HOME/at-home.txt"
)
fish_cases+=(
  "$alarm --message-file ~/|~/at-home.txt"
  "$alarm --message-file=~/|--message-file=~/at-home.txt"
  "$alarm --message-file=\$HOME/a|--message-file=\$HOME/at-home.txt"
)
# LINE|AFTER: in an interactive shell, the line typed, TAB, and the line then.
inserts=(
  "yav live sig|yav live signoff "
  "$alarm --message-file=no|$alarm --message-file=notes.txt "
  "$alarm --message-file d|$alarm --message-file drafts/"
  "$alarm --message-file p|$alarm --message-file plan.md "
  # A leading ~ or variable is where the shell's own file completion looks.
  "$alarm --message-file ~/at|$alarm --message-file ~/at-home.txt "
  "$alarm --message-file=~/at|$alarm --message-file=~/at-home.txt "
  "$alarm --message-file \$HOME/at|$alarm --message-file \$HOME/at-home.txt "
  "$alarm --message-file=\$HOME/at|$alarm --message-file=\$HOME/at-home.txt "
)
# ~user completes after an option as in any command's file name, when no
# other user's name begins with the user's own.
user=$(id -un)
if [[ $(getent passwd | awk -F: -v u="$user" 'index($1, u) == 1' | wc -l) == 1 ]]; then
  inserts+=("cat ~$user|cat ~$user/" "$alarm --message-file ~$user|$alarm --message-file ~$user/")
fi
# A file name of its own starting with '-' would read as an option. Typed
# from nothing it is offered as ./-name, every other name as it is (fish,
# which hides a candidate starting with '.' until one is typed, gets the
# folder's absolute path instead); once something is typed, or after '=',
# each shell's own completion answers. (zsh lists such a name by the name
# alone, so its insertion is checked as typed, below.)
dashed=$work/dashed
# shellcheck disable=SC2034 # read by name (check, lines_of)
bash_dashed=("$alarm --message-file |./-a.txt ./-d/ b.txt" "$alarm --message-file ./|")
dashed_after_equals="$alarm --message-file=|--message-file=-a.txt --message-file=-d/ --message-file=b.txt"
# shellcheck disable=SC2034
fish_dashed=("$alarm --message-file |$dashed/-a.txt $dashed/-d/ b.txt"
  "$alarm --message-file ./|./-a.txt ./-d/ ./b.txt" "$dashed_after_equals")
# shellcheck disable=SC2034
elvish_dashed=("$alarm --message-file |./-a.txt ./-d/ b.txt" "$alarm --message-file ./|./-a.txt ./-d/ ./b.txt"
  "$dashed_after_equals")

lines_of() { # CASES_ARRAY: each case's line
  local -n of=$1
  local case
  for case in "${of[@]}"; do printf '%s\n' "${case%%|*}"; done
}

# sort_words VAR TEXT: TEXT's words in byte order, one space apart, into VAR.
sort_words() {
  local -n sorted_into=$1
  local LC_ALL=C word at
  local -a words sorted=()
  read -rd '' -a words <<<"$2"
  for word in "${words[@]}"; do
    for ((at = ${#sorted[@]}; at > 0; at--)); do
      [[ ${sorted[at - 1]} > $word ]] || break
      sorted[at]=${sorted[at - 1]}
    done
    sorted[at]=$word
  done
  # shellcheck disable=SC2034 # a nameref
  sorted_into=${sorted[*]}
}

# Every driver prints one answer line a case, then "<done>", so that a shell
# that stopped early cannot pass the cases expecting nothing.
# answers_of SHELL COUNT OUTPUT: OUTPUT's answer lines into `answers`.
answers_of() {
  mapfile -t answers <<<"$3"
  if [[ ${answers[-1]-} != "<done>" ]]; then
    fail "$1: stopped after $([[ -n $3 ]] && echo "${#answers[@]}" || echo 0) of $2 answers: '${answers[*]:0:3}'"
    return 1
  elif ((${#answers[@]} != $2 + 1)); then
    fail "$1: $((${#answers[@]} - 1)) answers for $2 cases: '${answers[*]:0:3}'"
    return 1
  fi
}

check() { # SHELL CASES_ARRAY OUTPUT
  local case want got i=0
  local -n cases=$2
  local -a answers
  answers_of "$1" "${#cases[@]}" "$3" || return
  for case in "${cases[@]}"; do
    sort_words want "${case#*|}"
    sort_words got "${answers[i++]}"
    [[ $got == "$want" ]] || fail "$1: '${case%%|*}' offers '$got', expected '$want'"
  done
}

check_inserts() { # SHELL OUTPUT: the line after TAB follows a tab in each answer
  local case got i=0
  local -a answers
  answers_of "$1" "${#inserts[@]}" "$2" || return
  for case in "${inserts[@]}"; do
    got=${answers[i++]#*$'\t'}
    [[ $got == "${case#*|}" ]] || fail "$1: '${case%%|*}' then TAB leaves '$got', expected '${case#*|}'"
  done
}

# The pseudo-terminal for zsh, elvish and an interactive bash:
# tests/tools/drive_pty.py, which says what it prints.
tools=$(dirname "$(realpath "$0")")/tools
# Debian's own interpreter when there is one: a version manager's shim found
# first on PATH costs a third of a second a start.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
pty() { "$python" "$tools/drive_pty.py" "$@"; }

## bash: COMP_* set as readline sets them, the registered function called.
cat >"$work/bash_answers.sh" <<'EOF'
source "$1" || exit 1
[[ $(complete -p yav 2>/dev/null) =~ -F\ ([^ ]+) ]] || { echo "nothing completes yav" >&2; exit 1; }
function=${BASH_REMATCH[1]}
for line in "${@:2}"; do
  # Readline splits at blanks and at COMP_WORDBREAKS: a run of "=" and ":"
  # is a word of its own, and a blank at the end begins an empty word.
  COMP_WORDS=()
  read -ra tokens <<<"$line"
  for token in "${tokens[@]}"; do
    while [[ $token =~ ^([=:]+|[^=:]+)(.*)$ ]]; do
      COMP_WORDS+=("${BASH_REMATCH[1]}")
      token=${BASH_REMATCH[2]}
    done
  done
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  # The word readline completes begins after the last break: a word of
  # breaks leaves nothing of it.
  current=${COMP_WORDS[COMP_CWORD]}
  [[ $current =~ ^[=:]+$ ]] && current=
  "$function" yav "$current" "${COMP_WORDS[COMP_CWORD - 1]}"
  echo "${COMPREPLY[*]}"
done
echo "<done>"
EOF
bash_answers() { # CASES_ARRAY SCRIPT [PATH]
  local -a lines
  mapfile -t lines < <(lines_of "$1")
  PATH=${3:-$PATH} bash --norc --noprofile "$work/bash_answers.sh" "$2" "${lines[@]}"
}

## fish: its own `complete -C` on each line.
fish_answers() { # CASES_ARRAY SCRIPT [PATH]
  local -a lines
  mapfile -t lines < <(lines_of "$1")
  shift
  # shellcheck disable=SC2016 # fish code
  PATH=${2:-$PATH} fish --no-config -c '
    source $argv[1]; or exit 1
    for line in $argv[2..-1]
        echo (complete -C $line | string replace -r "\t.*" "")
    end
    echo "<done>"' "$1" "${lines[@]}"
}

## zsh: interactive, compinit loaded, in a pseudo-terminal. ^Xl makes the
## next completion list its matches instead of inserting one; ^Xe prints
## the command line and clears it.
zsh_session() { # REGISTRATION KEYS_FOR_A_LINE [PATH] < LINES
  echo 'unsetopt global_rcs' >"$work/zdot/.zshenv"
  cat >"$work/zdot/.zshrc" <<EOF
PS1='<PROMPT>'
PROMPT_EOL_MARK=''
$1
zmodload zsh/complist
zstyle ':completion:*' verbose no
zstyle ':completion:*:default' list-colors 'no=<NO>' 'fi=<FI>' 'di=<DI>' 'ln=<LN>' 'ex=<EX>' 'lc=<LC>' 'rc=<RC>' 'ec=<EC>'
_test_list_all() { compstate[insert]=''; compstate[list]='list force' }
_test_list() { comppostfuncs=(_test_list_all) }
_test_end() { local line=\$BUFFER; BUFFER=''; zle -R -c; zle -I; print -r -- "<END>\$line</END>" }
zle -N _test_list; zle -N _test_end
bindkey '^Xl' _test_list '^Xe' _test_end
EOF
  sed "$2" | ZDOTDIR=$work/zdot PATH=${3:-$PATH} pty zsh '</END>' -- zsh -i
}
zsh_answers() { # CASES_ARRAY REGISTRATION [PATH]
  lines_of "$1" | zsh_session "$2" $'s/^/\x18l/; s/$/\t\x18e/' "${3:-}" | cut -f1
}
# compinit reads its dump after the first session instead of scanning every
# completion function again (about a second each time).
zsh_printed="autoload -Uz compinit && compinit -u -d ${work@Q}/zcompdump.printed
source ${work@Q}/printed.zsh"
zsh_generated="fpath=(${dir@Q} \$fpath)
autoload -Uz compinit && compinit -u -d ${work@Q}/zcompdump.generated"

## elvish: interactive (edit: exists only there), the registered
## arg-completer called with the words elvish splits the line into. Elvish
## shows the candidates its matcher keeps, by default those the current word
## prefixes; that default is set explicitly so that it can be applied here.
elvish_answers() { # CASES_ARRAY REGISTRATION [PATH] [XDG_DATA_DIRS]
  local case line word
  local -a words quoted
  local -n cases_of=$1
  shift
  {
    cat <<'EOF'
use str
set edit:completion:matcher[''] = $edit:match-prefix~
fn offered {|@words|
  var stems = [($edit:completion:arg-completer[yav] $@words | each {|c| put $c[stem] })]
  var keep = [(all $stems | $edit:completion:matcher[''] $words[-1])]
  echo '<R>'(range (count $stems) | each {|i| if $keep[$i] { put $stems[$i] } } | str:join ' ')'</R>'
}
EOF
    echo "try { $1 } catch e { echo '<R>registration failed: '(to-string \$e[reason])'</R>' }"
    for case in "${cases_of[@]}"; do
      line=${case%%|*}
      quoted=()
      read -ra words <<<"$line"
      [[ $line == *" " ]] && words+=("")
      for word in "${words[@]}"; do quoted+=("'${word//\'/\'\'}'"); done
      echo "try { offered ${quoted[*]} } catch e { echo '<R>error: '(to-string \$e[reason])'</R>' }"
    done
    echo "echo '<DONE>'"
    echo 'exit'
  } >"$work/rc.elv"
  PATH=${2:-$PATH} XDG_DATA_DIRS=${3:-} pty elvish '<DONE>' -- elvish -rc "$work/rc.elv" </dev/null | cut -f1
}

# The generated files are the printed scripts with `yav` for the binary's
# path (checked above), so a few lines show that each way of registering
# them works: by PATH, from zsh's fpath (a second TAB included), through
# elvish's `use`.
registered() { # SHELL_CASES_ARRAY: a listing, a flag given once, the last two (file) cases
  local -n all=$1
  # shellcheck disable=SC2034 # read by name (check, lines_of)
  registered_cases=("yav li|$li" "yav live signoff a1 -mbye -|-h --help" "${all[@]: -2}")
}
check bash bash_cases "$(bash_answers bash_cases "$work/printed.bash")"
registered bash_cases
check bash registered_cases "$(bash_answers registered_cases "$dir/yav.bash" "$on_path")"
# A word longer than any argument may be (128 KB on Linux), and a line
# longer still: the line and its pieces reach yav on standard input, so a
# TAB after them still gets its answer. They are made inside bash, since
# no argument could carry them there either.
# shellcheck disable=SC2016 # bash code for the shell started here
offered=$(bash --norc --noprofile -c '
  source "$1" || exit 1
  printf -v long "%0200000d" 0
  line="yav send $long $long --d"
  COMP_WORDS=(yav send "$long" "$long" --d) COMP_CWORD=4 COMP_LINE=$line COMP_POINT=${#line}
  _yav_complete yav --d "$long"
  echo "${COMPREPLY[*]}"' _ "$work/printed.bash" 2>&1)
[[ $offered == --deferred ]] || fail "bash: after two words of 200,000 characters, '--d' offers '$offered', expected '--deferred'"
if have fish; then
  check fish fish_cases "$(fish_answers fish_cases "$work/printed.fish")"
  registered fish_cases
  check fish registered_cases "$(fish_answers registered_cases "$dir/yav.fish" "$on_path")"
  # A TAB runs yav once: the file-name test takes the answer fish got just
  # before for the same line. Asked first instead, with the answer of an
  # earlier line (here a file name's) kept, it still answers for its own.
  {
    cat "$work/printed.fish"
    echo "complete -c yav -e"
    echo "complete -c yav -f -a '(__yav_complete | string split0)'"
    echo "complete -c yav -n __yav_wants_file -F"
  } >"$work/asked_first.fish"
  # shellcheck disable=SC2034 # read by name (check, lines_of)
  asked_first=("$alarm --message-file p|plan.md" "yav li|$li" "$alarm --message-file=no|--message-file=notes.txt"
    "yav live sig|signoff" "$alarm --message-file |drafts/ notes.txt plan.md" "yav send t --|$send_long")
  check fish asked_first "$(fish_answers asked_first "$work/asked_first.fish")"
fi
# From any install path the file system allows (spaces, quotes, '$', a
# control byte, a byte that is not UTF-8), the script yav prints names it
# with nothing raw, and completes in each shell.
odd=$work/$'odd dir \'q\' "$x" \e[2J \xff caf\xc3\xa9'
mkdir -p "$odd"
cp "$yav" "$odd/yav"
# shellcheck disable=SC2034 # read by name (check, lines_of)
odd_cases=("yav li|$li")
for shell in bash zsh fish elvish; do
  YAV_COMPLETE=$shell "$odd/yav" >"$work/odd.$shell"
  if LC_ALL=C grep -q -P '[\x00-\x08\x0b-\x1f\x7f]' "$work/odd.$shell" ||
    ! iconv -f UTF-8 -t UTF-8 "$work/odd.$shell" >/dev/null 2>&1; then
    fail "$shell: the script printed from $(printf %q "$odd") holds a control or a byte that is not UTF-8"
  fi
done
check bash odd_cases "$(bash_answers odd_cases "$work/odd.bash")"
have fish && check fish odd_cases "$(fish_answers odd_cases "$work/odd.fish")"
have zsh && have python3 && check zsh odd_cases "$(zsh_answers odd_cases "autoload -Uz compinit && compinit -u -d ${work@Q}/zcompdump.printed
source ${work@Q}/odd.zsh")"
have elvish && have python3 && check elvish odd_cases "$(elvish_answers odd_cases "eval (slurp < ${work@Q}/odd.elvish)")"

if have fish; then
  # Registered as fish's convention has it, a file in ~/.config/fish/completions,
  # yav's script wins over one fish generated from a manual page (which
  # offers every option of every command): only send's own are offered.
  mkdir -p "$HOME/.config/fish/completions" "$HOME/.local/share/fish/generated_completions"
  cp "$work/printed.fish" "$HOME/.config/fish/completions/yav.fish"
  printf 'complete -c yav -l from-a-manual-page -d "generated"\n' \
    >"$HOME/.local/share/fish/generated_completions/yav.fish"
  # shellcheck disable=SC2016 # fish code
  offered=$(PATH=$on_path fish -c 'complete -C "yav send t --" | string replace -r "\t.*" ""' 2>&1 | sort)
  # shellcheck disable=SC2034 # read by name (lines_of)
  send_options=("yav send t --|")
  wanted=$(fish_answers send_options "$work/printed.fish" | head -1 | tr ' ' '\n' | sort)
  if [[ $offered != "$wanted" || -z $offered ]]; then
    fail "fish, registered in ~/.config/fish/completions beside a generated completion, offers: $offered (wanted: $wanted)"
  fi
  rm -r "$HOME/.config" "$HOME/.local"
fi
if have zsh && have python3; then
  check zsh zsh_cases "$(zsh_answers zsh_cases "$zsh_printed")"
  registered zsh_cases
  check zsh registered_cases "$(zsh_answers registered_cases "$zsh_generated" "$on_path")"
  check_inserts zsh "$(lines_of inserts | zsh_session "$zsh_printed" $'s/$/\t\x18e/')"
  # Subcommands and options each under a tag of their own, headed by the
  # tag's description where the user asks for headings.
  # (Headings need verbose listings; a TAB on an ambiguous word lists.)
  zsh_tag_cases=("yav live st|[subcommand]" "yav live signoff a1 --|[option]")
  zsh_grouped="$zsh_printed
zstyle ':completion:*:descriptions' format '<G>%d</G>'
zstyle ':completion:*' group-name ''
zstyle ':completion:*:*:yav:*' verbose yes"
  mapfile -t tag_answers < <(lines_of zsh_tag_cases | zsh_session "$zsh_grouped" $'s/$/\t\x18e/' | cut -f1)
  for i in "${!zsh_tag_cases[@]}"; do
    case=${zsh_tag_cases[i]}
    read -r -a listed <<<"${tag_answers[i]:-}"
    [[ ${listed[0]:-} == "${case#*|}" ]] ||
      fail "zsh: '${case%%|*}' lists no '${case#*|}' heading first: ${tag_answers[i]:-nothing}"
  done
fi
if have elvish && have python3; then
  check elvish elvish_cases "$(elvish_answers elvish_cases "eval (slurp < ${work@Q}/printed.elvish)")"
  registered elvish_cases
  check elvish registered_cases "$(elvish_answers registered_cases "use yav" "$on_path" "$work/share")"
fi
cd "$dashed" || exit 1
check bash bash_dashed "$(bash_answers bash_dashed "$work/printed.bash")"
have fish && check fish fish_dashed "$(fish_answers fish_dashed "$work/printed.fish")"
have elvish && have python3 &&
  check elvish elvish_dashed "$(elvish_answers elvish_dashed "eval (slurp < ${work@Q}/printed.elvish)")"
cd "$work/files" || exit 1

# A fresh interactive bash, registered as a user would with yav on PATH.
if have python3; then
  cat >"$work/bashrc" <<'EOF'
PS1='<PROMPT>'
source <(YAV_COMPLETE=bash yav)
_test_end() { printf '<END>%s</END>\n' "$READLINE_LINE"; READLINE_LINE=; READLINE_POINT=0; }
bind -x '"\C-xe": _test_end'
EOF
  interactive_bash() { PATH=$on_path pty bash '</END>' -- bash --noprofile --rcfile "$work/bashrc" -i; }
  for case in "yav li|$li" "${bash_file_listings[@]}"; do
    listing=$(printf '%s\t\t\x18e\n' "${case%%|*}" | interactive_bash)
    sort_words got "${listing%%$'\t'*}"
    sort_words want "${case#*|}"
    [[ $listing == *$'\n<done>' && $got == "$want" ]] ||
      fail "bash: '${case%%|*}' then TAB TAB lists '$got', expected '$want'"
  done
  # A backslash-newline before the cursor (pasted; here put in with ^V) is
  # part of the word, which the candidate replaces: TAB puts in the one
  # candidate, and a second TAB lists nothing made of the line's pieces.
  listing=$(printf 'yav send \\\x16\n--d\t\t\x18e\0' | interactive_bash)
  [[ $listing == $'\tyav send --deferred \n<done>' ]] ||
    fail "bash: 'yav send \\', a newline, '--d', then TAB TAB gives $(printf %q "$listing")"
  check_inserts bash "$(lines_of inserts | sed $'s/$/\t\x18e/' | interactive_bash)"
  # A lone folder yav listed (its name starts with '-') takes no space after it.
  line=$(cd "$work/dash_folder" && printf '%s\t\x18e\n' "$alarm --message-file " | interactive_bash)
  [[ $line == $'\t'"$alarm --message-file ./-d/"$'\n<done>' ]] ||
    fail "bash: '$alarm --message-file ' then TAB beside the folder -d leaves '${line#*$'\t'}'"
fi

## Typed and run: a user types a line, presses TAB, then Enter. The ids the
## probe lists hold shell syntax, quotes and controls, and so does the
## description of each; the file names hold a newline, a tab, quotes and a
## leading dash. The record the probe writes must hold each exactly as
## listed, nothing in them may run (the folder the shells work in must hold
## no new file), and nothing of them may reach the terminal raw.
typed_dir=$work/typed
dash_dir=$work/only_dash
mkdir -p "$typed_dir" "$dash_dir" "$work/probe_bin" "$work/zdot_typed"
ln -s "$probe" "$work/probe_bin/yav"
(cd "$typed_dir" && touch $'new\nline.txt' $'tab\there.txt' "it's \"q\".txt" -- -dash.txt)
touch -- "$dash_dir/-only.txt"
bidi=$'h\xe2\x80\xaex\xc2\x9b' # U+202E, a bidirectional override, then U+009B, a C1 control
# shellcheck disable=SC2016 # what would run if a shell read it as code
listed=('evil;touch F' 'k$(touch F)' 'c`touch F`' "d'q\"s" $'f\ntouch F' 'g|touch F&' 'i*~/$HOME' "$bidi"
  'back\slash' $'tab\tid' '~root' plain)
printf '%s\0' "${listed[@]}" >"$work/ids"
# The terminal would take these raw: a bidirectional override, a C1 control
# and a sequence that sets its title.
raw_marks=($'\xe2\x80\xae' $'\xc2\x9b' $'\e]0;TITLE')
# shellcheck disable=SC2016
description="${raw_marks[0]}${raw_marks[1]} ${raw_marks[2]}"$'\a x$(touch PWNED) `touch PWNED` tab\there back\\slash'
# What the description is shown as: escaped, a backslash before each escape.
# shellcheck disable=SC2016
shown_description='\u{202e}\u{9b} \u{1b}]0;TITLE\u{7} x$(touch PWNED) `touch PWNED` tab\there back\\slash'
for id in "${listed[@]}"; do printf '%s\0' "$description"; done >"$work/descriptions"
export PROBE_IDS=$work/ids PROBE_DESCRIPTIONS=$work/descriptions PROBE_RECORDS=$work/records
if have fish; then
  # fish inserts a candidate's leading '~' bare, where it expands: such an
  # id is offered only once a '~' is typed quoted or escaped.
  printf '%s\0' '~root' plain >"$work/tilde_ids"
  YAV_COMPLETE=fish "$probe" >"$work/probe.fish"
  # shellcheck disable=SC2034 # read by name (check, lines_of)
  tilde_cases=("yav send |plain" "yav send '~|~root" "yav send \\~|~root")
  check fish tilde_cases "$(PROBE_IDS=$work/tilde_ids fish_answers tilde_cases "$work/probe.fish")"
fi

# case_of TYPED ARGS...: TYPED is typed before TAB, and the line must then
# give the record the probe writes for ARGS.
case_of() { typed+=("$1"); wanted+=("$(PROBE_RECORDS=/dev/stdout "$probe" "${@:2}")"); }
# typed_cases SHELL: the cases of ids and file names, into `typed` and `wanted`.
# shellcheck disable=SC2016 # ids as listed, never expanded
typed_cases() {
  typed=() wanted=()
  local id file
  for id in "${listed[@]}"; do
    if [[ $1 == fish && ($id == "$bidi" || $id == *$'\t'*) ]]; then
      # fish would insert it with the override raw, or cut at the tab: it is not offered.
      case_of "yav send ${id:0:1}" send "${id:0:1}"
    elif [[ $1 == fish && $id == '~'* ]]; then
      # fish would insert the '~' bare, where it expands: offered only once
      # a '~' is typed quoted or escaped; a bare one expands as typed.
      case_of "yav send ~" send "$HOME"
      case_of "yav send '~" send "$id"
      case_of 'yav send \~' send "$id"
    elif [[ $id == '~'* ]]; then
      # Inside a quote, where no shell expands the '~' typed before TAB.
      case_of "yav send '~" send "$id"
    else
      case_of "yav send ${id:0:1}" send "$id"
    fi
  done
  # Inside a quote the user opened.
  case_of "yav send 'e" send 'evil;touch F'
  case_of 'yav send "k' send 'k$(touch F)'
  case_of 'yav send "d' send "d'q\"s"
  case_of "yav send 'ba" send 'back\slash'
  case_of 'yav send "ba' send 'back\slash'
  if [[ $1 == bash ]]; then
    case_of "yav send 'f" send $'f\ntouch F'
    case_of 'yav send "f' send $'f\ntouch F'
    case_of "yav send \$'c" send 'c`touch F`'
    case_of "yav send \$'f" send $'f\ntouch F'
  else
    # Every id listed with its description (bash shows none), then one chosen.
    case_of "yav send "$'\t'"${listing_pick[$1]}" send "${listing_picked[$1]}"
  fi
  for file in $'new\nline.txt' $'tab\there.txt' "it's \"q\".txt"; do
    # fish's own file completion ends a name at a tab.
    [[ $1 == fish && $file == *$'\t'* ]] && continue
    case_of "$alarm --message-file ${file:0:1}" new-alarm me 5m --message-file "$file"
  done
  case_of "$alarm --message-file=-" new-alarm me 5m --message-file=-dash.txt
}
# What is typed once the listing shows, before the TAB that picks an id: a
# letter only one id starts with, or in elvish nothing, where that TAB moves
# from the first id listed to the second.
declare -A listing_pick=([zsh]=e [fish]=e [elvish]='')
# shellcheck disable=SC2016
declare -A listing_picked=([zsh]='evil;touch F' [fish]='evil;touch F' [elvish]='c`touch F`')
# dash_cases SHELL: in a folder holding only -only.txt, the name goes in so
# that the line parses (fish's with the folder's absolute path).
dash_cases() {
  typed=() wanted=()
  local prefix=./
  [[ $1 == fish ]] && prefix=$dash_dir/
  case_of "$alarm --message-file " new-alarm me 5m --message-file "$prefix-only.txt"
  case_of "$alarm --message-file=" new-alarm me 5m --message-file=-only.txt
}

# type_cases SHELL DIR ENTER COMMAND...: each of `typed` typed into COMMAND
# in DIR, followed by TAB and ENTER. The records must be `wanted`, DIR must
# hold no new file, and what the terminal showed is added to the file
# $screen.
type_cases() {
  local shell=$1 in=$2 enter=$3 got want i before
  shift 3
  # shellcheck disable=SC2012 # compared whole, names with newlines included
  before=$(ls -A "$in")
  : >"$work/records"
  if [[ $shell == elvish ]]; then
    # elvish drops what is typed while it takes the terminal back after a
    # command, so each line gets a session of its own.
    for i in "${!typed[@]}"; do
      printf '%s\t%s\n' "${typed[i]}" "$enter" | (cd "$in" && pty_type "$@") || break
    done
  else
    printf "%s\t$enter\n" "${typed[@]}" | (cd "$in" && pty_type "$@")
  fi
  got=$(<"$work/records")
  want=$(printf '%s\n' "${wanted[@]}")
  [[ $got == "$want" ]] ||
    fail "$shell: typed ids and file names gave the records"$'\n'"$got"$'\n'"expected"$'\n'"$want"
  # shellcheck disable=SC2012
  [[ $(ls -A "$in") == "$before" ]] ||
    fail "$shell: a completed line ran something: $(ls -A "$in" | tr '\n' ' ')"
  rm -f "$in/F" "$in/PWNED"
}
pty_type() {
  local status=0
  PATH=$work/probe_bin:$PATH "$python" "$tools/type_pty.py" --screen "$work/screen.part" -- "$@" || status=$?
  cat "$work/screen.part" >>"$screen"
  return $status
}

# check_typed SHELL ENTER COMMAND...: the typed cases, then the dash cases.
# The terminal must show nothing raw, and where the shell shows
# descriptions, the description as it is escaped.
check_typed() {
  local shell=$1 enter=$2 mark
  shift 2
  screen=$work/screen.$shell
  : >"$screen"
  typed_cases "$shell"
  type_cases "$shell" "$typed_dir" "$enter" "$@"
  dash_cases "$shell"
  type_cases "$shell" "$dash_dir" "$enter" "$@"
  for mark in "${raw_marks[@]}"; do
    LC_ALL=C grep -qF -- "$mark" "$screen" && fail "$shell: the terminal was sent $(printf %q "$mark") raw"
  done
  # Shown whole beside every id, a plain one included (zsh describes those
  # another way): no escape there has lost its backslash.
  if [[ $shell != bash ]]; then
    LC_ALL=C grep -qF -- "$shown_description" "$screen" ||
      fail "$shell: the listing did not show the description as $shown_description"
    LC_ALL=C grep -qP -- '(?<!\\)u\{202e\}' "$screen" && fail "$shell: a description was shown without its backslashes"
  fi
}

if have python3; then
  cat >"$work/bashrc_typed" <<'EOF'
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
PROMPT_COMMAND='((line++))'
PS1='<${letters:line-1:1}${letters:line-1:1}${letters:line-1:1}>'
source <(YAV_COMPLETE=bash yav)
EOF
  check_typed bash $'\r' bash --noprofile --rcfile "$work/bashrc_typed" -i
  # With TAB bound to menu-complete, each TAB puts the next candidate on the
  # line whole; here after a backslash-newline (put in with ^V), beside a
  # description that would run if any of it reached the line.
  mkdir -p "$work/menu_home" "$work/menu"
  echo 'TAB: menu-complete' >"$work/menu_home/.inputrc"
  printf '%s\0' alpha beta >"$work/menu_ids"
  # shellcheck disable=SC2016 # what would run if a shell read it as code
  printf '%s\0' 'x$(touch PWNED)' 'x$(touch PWNED)' >"$work/menu_descriptions"
  : >"$work/records"
  screen=$work/screen.menu
  printf 'yav send \\\x16\n\t\t\r\0' | (cd "$work/menu" && HOME=$work/menu_home PROBE_IDS=$work/menu_ids \
    PROBE_DESCRIPTIONS=$work/menu_descriptions pty_type bash --noprofile --rcfile "$work/bashrc_typed" -i)
  [[ $(<"$work/records") == "$(PROBE_RECORDS=/dev/stdout "$probe" send beta)" ]] ||
    fail "bash with menu-complete: 'yav send \\', a newline, TAB TAB, Enter gave the record '$(<"$work/records")'"
  [[ -z $(ls -A "$work/menu") ]] || fail "bash with menu-complete: a completed line ran something: $(ls -A "$work/menu")"
fi
if have python3; then
  # Whatever readline breaks words at, TAB puts in the listed id exactly,
  # and never a description (here code that would make a file if it ran),
  # even where the text to insert is empty: an empty id, or one typed up to
  # the break it ends with. Readline replaces only the part after its last
  # break, and '@' is one while hostcomplete is on (bash's default, which
  # bash-completion turns off), or ':' and '=' are none once a user takes
  # them out of COMP_WORDBREAKS.
  breaks_dir=$work/breaks
  mkdir -p "$breaks_dir"
  # shellcheck disable=SC2016 # what would run if a shell read it as code
  printf '%s\0' 'x$(touch PWNED) `touch PWNED`' >"$work/breaks_descriptions"
  completion_scripts=/usr/share/bash-completion/bash_completion
  # CONFIG|ID|TYPED|THE LINE AFTER TAB|THE WORDS THE PROBE THEN GETS (none: it gets no record)
  # shellcheck disable=SC2016 # bash code, for the rc
  bash_break_cases=(
    "||yav send |yav send  |"
    "||yav send ''|yav send '' |send ''"
    "|ns:|yav send ns:|yav send ns: |send ns:"
    "|k=|yav send k=|yav send k= |send k="
    "|me@host1|yav send me@h|yav send me@host1 |send me@host1"
    "|a@b@c|yav send a@b@|yav send a@b@c |send a@b@c"
    "|ns:perch1|yav send ns:p|yav send ns:perch1 |send ns:perch1"
    'COMP_WORDBREAKS=${COMP_WORDBREAKS//:}|ns:perch1|yav send ns:p|yav send ns:perch1 |send ns:perch1'
    'COMP_WORDBREAKS=${COMP_WORDBREAKS//:}|ns:|yav send ns:|yav send ns: |send ns:'
    'COMP_WORDBREAKS=${COMP_WORDBREAKS//=}|k=v1|yav send k=v|yav send k=v1 |send k=v1'
    'COMP_WORDBREAKS=${COMP_WORDBREAKS//=}|k=|yav send k=|yav send k= |send k='
    '|me@host1|yav send "me@h|yav send "me@host1" |send me@host1'
  )
  if [[ -f $completion_scripts ]]; then
    bash_break_cases+=("source $completion_scripts|me@host1|yav send me@h|yav send me@host1 |send me@host1"
      "source $completion_scripts|ns:perch1|yav send ns:p|yav send ns:perch1 |send ns:perch1")
  else
    echo "bash-completion is not installed: bash with it is not checked (scripts/install-deps.sh installs it)"
  fi
  screen=$work/screen.breaks
  for case in "${bash_break_cases[@]}"; do
    IFS='|' read -r config id typed after args <<<"$case"
    eval "args=($args)"
    want=$( ((${#args[@]} == 0)) || PROBE_RECORDS=/dev/stdout "$probe" "${args[@]}")
    printf '%s\0' "$id" >"$work/breaks_ids"
    cat >"$work/bashrc_breaks" <<EOF
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
PROMPT_COMMAND='((line++))'
PS1='<\${letters:line-1:1}\${letters:line-1:1}\${letters:line-1:1}>'
$config
source <(YAV_COMPLETE=bash yav)
_test_line() { printf '%s' "\$READLINE_LINE" >${work@Q}/breaks_line; }
bind -x '"\C-xl": _test_line'
EOF
    : >"$work/records"
    : >"$work/breaks_line"
    printf '%s\t\x18l\r\n' "$typed" | (cd "$breaks_dir" && PROBE_IDS=$work/breaks_ids \
      PROBE_DESCRIPTIONS=$work/breaks_descriptions pty_type bash --noprofile --rcfile "$work/bashrc_breaks" -i)
    label="bash with '${config:-its defaults}', the id '$id' listed"
    [[ $(<"$work/breaks_line") == "$after" ]] ||
      fail "$label: '$typed' then TAB leaves '$(<"$work/breaks_line")', expected '$after'"
    [[ $(<"$work/records") == "$want" ]] ||
      fail "$label: '$typed', TAB and Enter gave the record '$(<"$work/records")', expected '$want'"
    # shellcheck disable=SC2012 # any name at all is a fault
    [[ -z $(ls -A "$breaks_dir") ]] || fail "$label: a completed line ran something: $(ls -A "$breaks_dir")"
    rm -f -- "$breaks_dir/PWNED"
  done
fi
if have zsh && have python3; then
  echo 'unsetopt global_rcs' >"$work/zdot_typed/.zshenv"
  cat >"$work/zdot_typed/.zshrc" <<EOF
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
precmd() { ((line++)); PS1="<\$letters[line]\$letters[line]\$letters[line]>" }
autoload -Uz compinit && compinit -u -d ${work@Q}/zcompdump.typed
source <(YAV_COMPLETE=zsh yav)
EOF
  ZDOTDIR=$work/zdot_typed check_typed zsh $'\r' zsh -i
fi
if have fish && have python3; then
  # (fish draws its list of candidates only on a terminal that can move the cursor.)
  # shellcheck disable=SC2016 # fish code
  TERM=xterm check_typed fish $'\r' fish --no-config -C '
    set -g fish_greeting
    set -g line 0
    function count_lines --on-event fish_prompt; set -g line (math $line + 1); end
    function fish_prompt; string repeat -n 3 (string sub -s $line -l 1 ABCDEFGHIJKLMNOPQRSTUVWXYZ); end
    YAV_COMPLETE=fish yav | source'
fi
if have elvish && have python3; then
  cat >"$work/rc_typed.elv" <<'EOF'
var line = 0
set edit:before-readline = [{ set line = (+ $line 1) }]
set edit:prompt = { var c = ABCDEFGHIJKLMNOPQRSTUVWXYZ[(- $line 1)]; put '<'$c$c$c'> ' }
set edit:rprompt = { put '' }
# TAB inserts the one candidate, or opens the list of candidates with the
# first chosen; ^X then runs the line with the one chosen taken.
set edit:insert:binding[Ctrl-X] = { edit:return-line }
set edit:completion:binding[Ctrl-X] = { edit:completion:accept; edit:return-line }
eval (env YAV_COMPLETE=elvish yav | slurp)
EOF
  TERM=xterm check_typed elvish $'\x18' elvish -rc "$work/rc_typed.elv"
fi

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all completion checks passed"
