#!/usr/bin/env bash
# A completion script written once keeps working after yav moves, as a
# package manager moves it: each version under a prefix of its own, the old
# one removed on upgrade. yav is installed into a prefix, each shell's
# script written from there with `yav` found on PATH (fish's and nushell's
# as the README writes them, the others saved to a file the shell reads),
# then the prefix moves, so that only PATH finds `yav`, at its new place;
# a TAB must still complete in each real shell. Run by a path with no yav
# of its own on PATH, the script names that path as it was run, absolute,
# its links kept, and completes too.
# Usage: moved_prefix_test.sh BUILD_DIR NU
# nushell's part is left out, and said so, where NU is not installed. A
# waiting read gives up after 60 seconds times YAV_TEST_TIME_FACTOR.
set -uo pipefail
build=$(realpath "$1")
nu=$(realpath -m "$2")
export YAV_TEST_TIME_FACTOR=${YAV_TEST_TIME_FACTOR:-1}
tools=$(dirname "$(realpath "$0")")/tools
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
for tool in fish zsh elvish python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
old=$work/opt/yav-1.0
new=$work/opt/yav-1.1
mkdir -p "$home/.config/fish/completions" "$home/.config/elvish/lib" "$home/.config/nushell" "$home/zfunc" \
  "$work/files"
cmake --install "$build" --prefix "$old" --component runtime >/dev/null || {
  echo "FAIL: cmake --install $build --prefix $old"
  exit 1
}
cd "$work/files" || exit 1
# The shells read no configuration of the user's, and find the scripts
# where each is written below.
export HOME=$home TERM=dumb
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_DATA_DIRS ENV BASH_ENV
base_path=$PATH
have_nu=
[[ -x $nu ]] && have_nu=1

# What a TAB after `yav live sig` must give in every shell, from the
# completed line run: the record of `yav live signoff a1`.
line="yav live sig"
completed="yav live signoff"
record=$("$old/bin/yav" live signoff a1)

# fish: fish's own completion of the line, with its errors (a script running
# a yav that is gone makes fish say "Unknown command" at every TAB).
fish_offers() { # PATH
  # shellcheck disable=SC2016 # fish code
  PATH=$1 fish -c 'complete -C $argv[1] | string replace -r "\t.*" ""' "$line" 2>&1
}
# bash: the registered function called as readline calls it.
bash_offers() { # PATH SCRIPT
  # shellcheck disable=SC2016 # bash code for the shell started here
  PATH=$1 bash --norc --noprofile -c 'source "$1" || exit 1
    COMP_WORDS=(yav live sig) COMP_CWORD=2 COMP_LINE="yav live sig" COMP_POINT=12
    _yav_complete yav sig live
    echo "${COMPREPLY[*]}"' _ "$2" 2>&1
}
# zsh: interactive in a pseudo-terminal, the saved _yav autoloaded from
# fpath; TAB, then ^Xe prints the line.
zsh_line() { # PATH
  cat >"$home/.zshrc" <<EOF
PS1='<PROMPT>'
PROMPT_EOL_MARK=''
fpath=(${home@Q}/zfunc \$fpath)
autoload -Uz compinit && compinit -u -d ${work@Q}/zcompdump
_test_end() { local line=\$BUFFER; BUFFER=''; zle -R -c; zle -I; print -r -- "<END>\$line</END>" }
zle -N _test_end
bindkey '^Xe' _test_end
EOF
  printf '%s\t\x18e\n' "$line" | ZDOTDIR=$home PATH=$1 "$python" "$tools/drive_pty.py" zsh '</END>' -- zsh -i |
    head -1 | cut -f2
}
# elvish: interactive (edit: exists only there), the saved module used and
# its arg-completer asked for the line's words.
elvish_offers() { # PATH
  cat >"$work/rc.elv" <<'EOF'
use str
try {
  use yav
  echo '<R>'($edit:completion:arg-completer[yav] yav live sig | each {|c| put $c[stem] } | str:join ' ')'</R>'
} catch e { echo '<R>error: '(to-string $e[reason])'</R>' }
echo '<DONE>'
exit
EOF
  PATH=$1 "$python" "$tools/drive_pty.py" elvish '<DONE>' -- elvish -rc "$work/rc.elv" </dev/null | head -1 | cut -f1
}
# nushell: in a pseudo-terminal, the script autoloaded from the folder the
# README saves it in; TAB, then the completed line run, its output saved.
cp "$tools/numbered_prompt.nu" "$home/.config/nushell/config.nu"
nushell_record() { # PATH
  rm -f "$work/nu_record" "$home/.config/nushell/history.txt" "$home/.config/nushell/history.sqlite3"
  printf '%s\t a1 | save -f %s\r\n' "$line" "$work/nu_record" |
    env -i PATH="$1" HOME="$home" TERM=xterm LANG=C.UTF-8 YAV_TEST_TIME_FACTOR="$YAV_TEST_TIME_FACTOR" \
      "$python" "$tools/type_pty.py" -- "$nu" >/dev/null || echo "(nushell stopped answering)"
  cat "$work/nu_record" 2>/dev/null
}

# complete_everywhere WHEN PATH: a TAB in each shell completes the line.
complete_everywhere() {
  local when=$1 got
  got=$(fish_offers "$2")
  [[ $got == signoff ]] || fail "fish, $when: '$line' then TAB offers: $got"
  got=$(bash_offers "$2" "$home/yav.bash")
  [[ $got == signoff ]] || fail "bash, $when: '$line' then TAB offers: $got"
  got=$(zsh_line "$2")
  [[ $got == "$completed " ]] || fail "zsh, $when: '$line' then TAB leaves: $got"
  got=$(elvish_offers "$2")
  [[ $got == "<R>signoff</R>" || $got == signoff ]] || fail "elvish, $when: '$line' then TAB offers: $got"
  if [[ -n $have_nu ]]; then
    got=$(nushell_record "$2")
    [[ $got == "$record" ]] || fail "nushell, $when: '$line' then TAB and ' a1' ran to: $got (expected: $record)"
  fi
}

# write_scripts PATH RUN...: each shell's script, from yav run as RUN.
write_scripts() {
  local path=$1
  shift
  PATH=$path YAV_COMPLETE=fish "$@" >"$home/.config/fish/completions/yav.fish"
  PATH=$path YAV_COMPLETE=bash "$@" >"$home/yav.bash"
  PATH=$path YAV_COMPLETE=zsh "$@" >"$home/zfunc/_yav"
  PATH=$path YAV_COMPLETE=elvish "$@" >"$home/.config/elvish/lib/yav.elv"
  rm -f "$work/zcompdump"
}

## From the prefix, by PATH: fish's and nushell's scripts written as the
## README writes them, in their own shells.
on_path=$old/bin:$base_path
write_scripts "$on_path" yav
# shellcheck disable=SC2016 # fish code
PATH=$on_path fish -c 'YAV_COMPLETE=fish yav > ~/.config/fish/completions/yav.fish' ||
  fail "fish could not write its script"
if [[ -n $have_nu ]]; then
  # shellcheck disable=SC2016 # nushell code
  PATH=$on_path "$nu" -c 'mkdir ($nu.user-autoload-dirs.0); YAV_COMPLETE=nushell yav | save -f ($nu.user-autoload-dirs.0 | path join yav.nu)' ||
    fail "nushell could not write its script"
  [[ -s $home/.config/nushell/autoload/yav.nu ]] || fail "nushell wrote no $home/.config/nushell/autoload/yav.nu"
else
  echo "nushell is not installed at $nu (scripts/install-deps.sh installs it): its part is left out"
fi
for script in "$home/.config/fish/completions/yav.fish" "$home/yav.bash" "$home/zfunc/_yav" \
  "$home/.config/elvish/lib/yav.elv" ${have_nu:+"$home/.config/nushell/autoload/yav.nu"}; do
  grep -qF "$work" "$script" && fail "$script names a path of the prefix: $(grep -F "$work" "$script")"
done
complete_everywhere "installed" "$on_path"

## The upgrade: the prefix moves, and PATH finds yav at its new place only.
mv "$old" "$new"
complete_everywhere "after the prefix moved" "$new/bin:$base_path"

## Not on PATH: the script names the path yav was run as.
# names SHELL WANTED RUN...: the script printed names WANTED, quoted as fish quotes.
names() {
  local wanted=$1 script
  shift
  script=$(YAV_COMPLETE=fish "$@")
  [[ $script == *"YAV_COMPLETE=fish '$wanted' -"* ]] ||
    fail "run as $* with no yav on PATH, the script names: $(grep -o "YAV_COMPLETE=fish [^ ]*" <<<"$script")"
}
mkdir -p "$work/links" "$work/other"
ln -s "$new/bin/yav" "$work/links/yav"
cp "$new/bin/yav" "$work/other/yav"
PATH=$base_path names "$new/bin/yav" "$new/bin/yav"
(cd "$new" && PATH=$base_path names "$new/bin/yav" bin/yav)
(cd "$new/bin" && PATH=$base_path names "$new/bin/yav" ./yav)
PATH=$base_path names "$work/links/yav" "$work/links/yav"
# Another yav first on PATH, a copy: not this program.
PATH=$work/other:$base_path names "$new/bin/yav" "$new/bin/yav"
# Through a link, PATH's yav is this one.
script=$(PATH=$work/links:$base_path YAV_COMPLETE=fish "$new/bin/yav")
[[ $script == *"YAV_COMPLETE=fish 'yav' -"* ]] ||
  fail "with PATH's yav a link to the one run, the script names: $(grep -o "YAV_COMPLETE=fish [^ ]*" <<<"$script")"
# Run by a link, with PATH's yav a wrapper that runs it but answers no
# completion: only the script's own path completes.
mkdir -p "$work/wrapper"
# shellcheck disable=SC2016 # the wrapper's own code
printf '#!/bin/sh\n[ -z "$YAV_COMPLETE" ] || exit 3\nexec %q "$@"\n' "$work/links/yav" >"$work/wrapper/yav"
chmod +x "$work/wrapper/yav"
wrapped=$work/wrapper:$base_path
write_scripts "$wrapped" "$work/links/yav"
if [[ -n $have_nu ]]; then
  PATH=$wrapped YAV_COMPLETE=nushell "$work/links/yav" >"$home/.config/nushell/autoload/yav.nu"
fi
complete_everywhere "run by a link, PATH's yav another program" "$wrapped"

((failures == 0)) && echo "moved prefix: each shell's script still completes once yav moved, and names a path only off PATH"
((failures == 0))
