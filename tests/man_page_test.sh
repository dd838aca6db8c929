#!/usr/bin/env bash
# The manual page renders without a warning (groff, and mandoc down to style
# level), has the sections people look for, lists every visible command, and
# every example in it parses.
# Usage: man_page_test.sh path/to/yav.1 path/to/yav_docgen path/to/yav VERSION
set -euo pipefail
page=$1
docgen=$2
yav=$3
version=$4
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
  echo "groff warns: $warnings"
  exit 1
fi
# Style level too: input lines over 80 bytes and the like.
if ! lint=$(mandoc -Tlint -W style "$page" 2>&1) || [[ -n $lint ]]; then
  echo "mandoc warns: $lint"
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS EXAMPLES "SHELL COMPLETION" "EXIT STATUS" ENVIRONMENT \
  "SEE ALSO"; do
  if ! grep -q "^\.SH \"*$section\"*\$" "$page"; then
    echo "missing section: $section"
    exit 1
  fi
done
for variable in NO_COLOR CLICOLOR CLICOLOR_FORCE COLUMNS TERM YAV_COMPLETE; do
  grep -qxF "\\fB$variable\\fR" "$page" || { echo "ENVIRONMENT lacks $variable"; exit 1; }
done
# The help flag is described once, for every command, not in each section.
if (($(grep -c -- '\\-\\-help' "$page") > 2)); then
  echo "the help flag is described more than once"
  exit 1
fi
# man sets a page as the locale says: in UTF-8, a hyphen it adds is U+2010
# and a dash stays a dash, which the checks below look for.
export LC_ALL=C.UTF-8
# The date is reproducible: SOURCE_DATE_EPOCH when set.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
SOURCE_DATE_EPOCH=86400 "$docgen" "$out"
if [[ $(head -1 "$out/man/yav.1") != ".TH YAV 1 \"1970-01-02\" \"yav $version\" \"User Commands\"" ]]; then
  echo "SOURCE_DATE_EPOCH is not the page's date: $(head -1 "$out/man/yav.1")"
  exit 1
fi
text=$(MANWIDTH=100 man -l "$page" 2>/dev/null | col -b)
# Every visible subcommand of the shared fixture, "yav: setup ..." and "yav live: start ...".
commands=()
while IFS=: read -r parent names; do
  below=${parent#yav} # "" or " live"
  for name in $names; do
    commands+=("${below:+${below# } }$name")
  done
done <"$(dirname "$0")/golden/visible_subcommands.txt"
[[ ${#commands[@]} -gt 0 ]] || { echo "the shared fixture lists no subcommands"; exit 1; }
for command in "${commands[@]}"; do
  if ! grep -q "^   yav $command\$" <<<"$text"; then
    echo "missing command: yav $command"
    exit 1
  fi
done
# Each command's argument and option rows read as its help's do: the same
# labels, help texts and defaults (the built-in help flag aside, which the
# page describes once). Both are compared with their line breaks undone; a
# row starts within six columns of the margin (a short name or none), and
# its help's further lines are indented past that.
wide_text=$(MANWIDTH=1000 man -l "$page" 2>/dev/null | col -b)
collapse() { tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'; }
for command in "${commands[@]}"; do
  # The command's section of the page: from its heading to the next one.
  section=$(awk -v heading="   yav $command" '$0 == heading { found = 1; next }
    found && (/^   yav / || /^[A-Z]/) { exit } found' <<<"$wide_text" | collapse)
  read -r -a words <<<"$command"
  rows=$("$yav" "${words[@]}" --help | awk '/^(Arguments|Options):$/ { in_rows = 1; next }
    /^$/ { in_rows = 0 } in_rows && match($0, /[^ ]/) <= 7 { if (row != "") print row; row = $0; next }
    in_rows { row = row " " $0 } END { if (row != "") print row }')
  while IFS= read -r row; do
    row=$(collapse <<<"$row")
    [[ $row == "-h, --help "* ]] && continue
    if [[ " $section " != *" $row "* ]]; then
      echo "yav $command: the page lacks the help's row '$row'; its section reads: $section"
      exit 1
    fi
  done <<<"$rows"
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$section" | sort -u); do
    grep -q -- "$option\b" <<<"$rows" || { echo "yav $command: the page has $option, the help does not"; exit 1; }
  done
done
# The synopsis as man sets it: a line for each level of the command line (each
# line of the shared fixture), the usage that level's help shows.
levels=
while IFS=: read -r parent _; do
  read -r -a words <<<"${parent#yav}"
  levels+=${levels:+$'\n'}$("$yav" "${words[@]}" --help | sed -n 's/^Usage: //p')
done <"$(dirname "$0")/golden/visible_subcommands.txt"
synopsis=$(sed -n '/^SYNOPSIS$/,/^$/{/^ /p}' <<<"$text" | sed 's/^ *//')
if [[ $synopsis != "$levels" ]]; then
  echo "the synopsis is not one line a level: $synopsis"
  echo "expected: $levels"
  exit 1
fi
# A page per visible command, beside yav.1 and named as git names its pages,
# clean under the same checks, with its synopsis and the pages above it; yav.1
# names each. No other page is there: hidden commands get none.
pages=$(dirname "$page")
paged=()
for command in "${commands[@]}"; do
  [[ $command == help || $command == *" help" ]] && continue # the built-in help: described on each page
  paged+=("$command")
  name=yav-${command// /-}
  file=$pages/$name.1
  [[ -s $file ]] || { echo "no page for yav $command: $file"; exit 1; }
  warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1; mandoc -Tlint -W style "$file" 2>&1)
  [[ -z $warnings ]] || { echo "$name.1: $warnings"; exit 1; }
  shown=$(MANWIDTH=100 man -l "$file" 2>/dev/null | col -b)
  for want in "^NAME\$" "^       $name[[:space:]]+-[[:space:]]" "^SYNOPSIS\$" "^       yav $command( |\$)" "^OPTIONS\$" "^SEE ALSO\$" \
    "^       .*yav\(1\)\$"; do
    grep -qE "$want" <<<"$shown" || { echo "$name.1 lacks a line matching '$want':"; echo "$shown"; exit 1; }
  done
  grep -qxF "\\fB${name//-/\\-}\\fR(1)," "$page" || { echo "yav.1 does not name $name(1) in SEE ALSO"; exit 1; }
done
# A page per command says in its NAME line what the command's help says
# first, up to the first full stop, and in its DESCRIPTION only the rest,
# or has none: nothing is said twice, and nothing is lost.
section_of() { # HEADING TEXT: the section's text, collapsed
  awk -v heading="$1" '$0 == heading { found = 1; next } found && /^[A-Z]/ { exit } found' <<<"$2" | collapse
}
for command in "${paged[@]}"; do
  name=yav-${command// /-}
  shown=$(MANWIDTH=1000 man -l "$pages/$name.1" 2>/dev/null | col -b)
  summary=$(section_of NAME "$shown")
  summary=${summary#"$name - "}
  description=$(section_of DESCRIPTION "$shown")
  read -r -a words <<<"$command"
  about=$("$yav" "${words[@]}" --help | sed '/^$/q' | collapse)
  said=$summary${description:+. $description}
  if [[ $said != "$about" && $said. != "$about" ]]; then
    echo "$name.1: NAME says '$summary' and DESCRIPTION '$description'; the help says: $about"
    exit 1
  fi
  if [[ -n $description && ($description == *"$summary"* || $summary == *"$description"*) ]]; then
    echo "$name.1: DESCRIPTION repeats the NAME line: $description"
    exit 1
  fi
done
# As man sets the pages at the widths readers' terminals have, nothing a
# reader may copy is broken: no word is hyphenated at a line's end (a name,
# an option or a command would be wrong), each command to type stands whole
# on its line, and each page's name and cross references are whole.
typed_commands=$(sed -n '/^\.nf$/{n;p}' "$page" | sed 's/^\\fB//; s/\\fR$//; s/\\-/-/g; s/\\&//g')
if [[ $(wc -l <<<"$typed_commands") -lt 10 ]]; then
  echo "too few commands to type, set unfilled: $typed_commands"
  exit 1
fi
for width in 60 80 100; do
  for file in "$page" "$pages"/yav-*.1; do
    name=$(basename "$file" .1)
    shown=$(MANWIDTH=$width man -l "$file" 2>/dev/null | col -b)
    if hyphenated=$(grep -n -- $'\xe2\x80\x90$' <<<"$shown"); then
      echo "$name.1 at MANWIDTH=$width hyphenates: $hyphenated"
      exit 1
    fi
    grep -qE "^       $name +- " <<<"$shown" || { echo "$name.1 at MANWIDTH=$width breaks its NAME line's name"; exit 1; }
    while IFS= read -r reference; do
      grep -qF -- "$reference" <<<"$shown" ||
        { echo "$name.1 at MANWIDTH=$width breaks the cross reference $reference"; echo "$shown"; exit 1; }
    done < <(grep -o '\\fB[a-z0-9\\-]*\\fR(1)' "$file" | sed 's/\\fB//; s/\\fR//; s/\\-/-/g')
  done
  shown=$(MANWIDTH=$width man -l "$page" 2>/dev/null | col -b)
  while IFS= read -r typed; do
    grep -qxF -- "       $typed" <<<"$shown" ||
      { echo "yav.1 at MANWIDTH=$width does not show the command '$typed' whole on a line"; exit 1; }
  done <<<"$typed_commands"
done
# Each command's rows on its own page, as on yav.1's: here the defaults, checked once.
grep -qF '[default: 500]' "$pages/yav-poll.1" || { echo "yav-poll.1 lacks the default of --timeout"; exit 1; }
extra=$(find "$pages" -name '*.1' | wc -l)
if ((extra != ${#paged[@]} + 1)); then
  echo "$extra pages for ${#paged[@]} visible commands and yav.1: $(ls "$pages")"
  exit 1
fi
for hidden in hook-check _echo-commune stash; do
  if grep -q "yav $hidden" <<<"$text"; then
    echo "lists a hidden command: $hidden"
    exit 1
  fi
done
# Every example is a command line yav accepts.
examples=$(sed -n '/^\.SH EXAMPLES$/,/^\.SH /{/^\\fB/p}' "$page" | sed 's/^\\fB//; s/\\fR$//; s/\\-/-/g')
if [[ $(wc -l <<<"$examples") -lt 5 ]]; then
  echo "too few examples: $examples"
  exit 1
fi
while read -r -a words; do
  if ! "$yav" "${words[@]:1}" >/dev/null 2>&1; then
    echo "an example does not parse: ${words[*]}"
    exit 1
  fi
done <<<"$examples"
echo "man page renders, lists every visible command, and its examples parse"
