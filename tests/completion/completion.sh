#!/usr/bin/env bash
# The shell completion of holdem and exactodds: bash's and, where zsh is
# installed, zsh's, for a table of command lines; and its lists against what
# the programs themselves print, so that a command, an option or a value
# added to them and not to the completion (or the other way) fails here.
#   completion.sh COMPLETION_DIR HOLDEM EXACTODDS
# COMPLETION_DIR holds bash/holdem, bash/exactodds, zsh/_holdem and
# zsh/_exactodds as the build made them.
set -u
dir=$(realpath "$1") holdem=$(realpath "$2") exactodds=$(realpath "$3")
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
same() { # what expected got
    [[ $2 == "$3" ]] || fail "$1: expected [$2], got [$3]"
}
# A program's output, each run with a deadline.
run() { timeout 20 "$@" 2>&1; }
sorted() { tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ' | sed 's/ $//'; }

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch wintally.txt duoworth.txt notes
mkdir runs

# bash: the completion of a command line whose words are as bash splits
# them (an "=" a word of its own), the last one the word completed; a line
# ending in a blank completes an empty word.
. "$dir/bash/holdem"
complete_bash() {
    local -a COMP_WORDS
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    local COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    case ${COMP_WORDS[0]} in
    holdem) _holdem ;;
    exactodds) _exactodds ;;
    esac
    printf '%s\n' "${COMPREPLY[@]}" | sorted
}

# The command lines and what each completes to, sorted.
cases=(
    "holdem du|duotally duowinners duoworth"
    "holdem --|--help --version"
    "holdem stake|stakeblind stakeboard"
    "holdem main |--help --version"
    "holdem main --help |"
    "holdem startchart w|wintally.txt"
    "holdem exactodds c|check classes"
    "holdem exactodds check du|duotally duowinners duoworth"
    "holdem exactodds check wintally |duoworth.txt notes runs wintally.txt"
    "holdem exactodds classes --rules |standard these"
    "exactodds |all check classes duotally duowinners duoworth handcensus main twinodds versus wintally"
    "exactodds --rules standard h|handcensus"
    "exactodds --threads 2 --rules = standard w|wintally"
    "exactodds --|--help --rules --threads --version"
    "exactodds check |duotally duowinners duoworth handcensus twinodds wintally"
    "exactodds check --rules these twinodds w|wintally.txt"
    "exactodds check wintally -- d|duoworth.txt"
    "exactodds check --rules |these"
    "exactodds check twinodds wintally.txt |"
    "exactodds check -- --rules|"
    "exactodds classes --|--board --cards --format --help --rules --threads"
    "exactodds classes --cards |5 7"
    "exactodds classes --cards = |5 7"
    "exactodds classes --cards =|5 7"
    "exactodds classes --rules = st|standard"
    "exactodds classes --rules=st|--rules=standard"
    "exactodds classes --board f|flop full"
    "exactodds classes --cards 5 --|--board --cards --format --help --rules --threads"
    "exactodds versus --board |"
    "exactodds versus AsAh --dead |"
    "exactodds versus AsAh KsKh --e|--estimate --exact"
    "exactodds versus AsAh --cards 7 |"
    "exactodds main --|--format --help"
    "exactodds main S6,DA |"
    "exactodds duoworth --|--format --help --rules --threads"
    "exactodds versus AA KK --format |csv json text"
    "exactodds check --|--help --rules"
    "exactodds all --t|--threads"
)
for row in "${cases[@]}"; do
    same "bash: $row" "${row#*|}" "$(complete_bash "${row%%|*}")"
done

# The lists against the programs' own words. holdem's programs: its list.
listed=$(run "$holdem" | awk '/^Programs:/ { on = 1; next } on && /^$/ { exit } on { print $1 }' | sorted)
[[ -n $listed ]] || fail "holdem lists no program"
same "holdem's programs" "$listed" "$(complete_bash "holdem ")"

# exactodds' commands: the names in its usage lines (not the placeholders
# in capitals, an option or an option's value), PROGRAM standing for the
# statistics programs its help names.
help=$(run "$exactodds" --help)
usage=$(sed '/^$/q' <<<"$help")
commands=$(sed 's/^ *Usage: *//; s/^ *exactodds//' <<<"$usage" | tr '[]' '  ' |
    awk '{ for (i = 1; i <= NF; i++) { if ($i ~ /^-/) { if ($i == "--rules" || $i == "--cards") i++; continue }
                                       if ($i ~ /^[a-z]+$/) print $i } }' | sorted)
programs=$(tr '\n' ' ' <<<"$help" | sed -n 's/.*(PROGRAM: \([^;]*\);.*/\1/p' | sed 's/,/ /g; s/ or / /g' | sorted)
[[ $(wc -w <<<"$programs") -ge 6 ]] || fail "exactodds --help names no statistics programs: [$programs]"
same "exactodds' commands" "$(sorted <<<"$commands $programs")" "$(complete_bash "exactodds ")"
same "check's programs" "$programs" "$(complete_bash "exactodds check ")"

# Each command's options: those of its usage lines are offered, and every
# one offered is one its help names (or --help); so is every value of
# --rules and --cards that a usage line gives, and classes' --board words.
options_in() { grep -o -- '--[a-z]\+' | sorted; }
subset() { # what small large
    local word
    for word in $2; do [[ " $3 " == *" $word "* ]] || fail "$1: $word is not in [$3]"; done
}
for command in $(complete_bash "exactodds "); do
    command_help=$(run "$exactodds" "$command" --help)
    offered=$(complete_bash "exactodds $command --")
    subset "$command's usage options offered" "$(sed '/^$/q' <<<"$command_help" | options_in)" "$offered"
    subset "$command's options offered in its help" "$offered" "$(options_in <<<"$command_help") --help"
    for option in rules cards; do
        values=$(sed '/^$/q' <<<"$command_help" | grep -o -- "--$option [a-z0-9|]*" | sed 's/^[^ ]* //' | tr '|' ' ')
        [[ -n $values ]] && same "$command --$option's values" "$(sorted <<<"$values")" \
            "$(complete_bash "exactodds $command --$option ")"
    done
done
subset "exactodds' options in its help" "$(complete_bash "exactodds --")" "$(options_in <<<"$help")"
boards=$(run "$exactodds" classes --help | tr '\n' ' ' | grep -o -- '--board [a-z]*' | sed 's/^[^ ]* //' | sorted)
same "classes' boards" "$boards" "$(complete_bash "exactodds classes --board ")"

# zsh: the same lines but those split at an "=" as bash splits them. The
# stand-ins of zsh's builtins answer as zsh's would: compadd the candidates
# that start with the word completed, _files the file names that do, and
# compset -P '*=' moves the "--option=" of the word aside, to stand before
# each candidate.
if ! command -v zsh >/dev/null; then
    echo "SKIP: zsh is not installed: its completion is not tried"
else
    zsh_rows=()
    for row in "${cases[@]}"; do
        [[ ${row%%|*} == *" ="* ]] || zsh_rows+=("$row")
    done
    # shellcheck disable=SC2016 # the script is zsh's, its expansions its own
    mapfile -t answers < <(timeout 60 zsh -f -c '
        dir=$1; shift
        fpath=($dir/zsh $fpath)
        autoload -Uz _holdem _exactodds
        compadd() {
            [[ $1 == -- ]] && shift
            local word
            for word in "$@"; do [[ $word == ${cur}* ]] && print -r -- "$moved$word"; done
        }
        _files() { local file; for file in ${cur}*(N); do print -r -- "$moved$file"; done }
        compset() { [[ $1 == -P && $cur == *=* ]] && { moved=${cur%%=*}=; cur=${cur#*=} } }
        for row in "$@"; do
            line=${row%%|*}
            words=(${(s: :)line})
            [[ $line == *" " ]] && words+=("")
            CURRENT=${#words}
            cur=${words[CURRENT]} moved=""
            print -r -- "${(j: :)${(f)"$(_$words[1] 2>&1)"}}"
        done' zsh "$dir" "${zsh_rows[@]}")
    [[ ${#answers[@]} == "${#zsh_rows[@]}" ]] || fail "zsh answered ${#answers[@]} of ${#zsh_rows[@]} lines"
    for i in "${!zsh_rows[@]}"; do
        same "zsh: ${zsh_rows[i]}" "${zsh_rows[i]#*|}" "$(sorted <<<"${answers[i]-}")"
    done
fi

echo "$failures failed"
[[ $failures == 0 ]]
