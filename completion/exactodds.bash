# shellcheck shell=bash
# bash completion for exactodds: its commands, each command's options, the
# values of --rules, --cards and classes' --board, the programs that check
# and the tables take, and the file that check reads.

# The statistics programs, whose tables exactodds prints and whose runs it
# checks.
_exactodds_programs="twinodds wintally handcensus duotally duowinners duoworth"

# Completes the word at index $1 of the words after it (the first of them
# exactodds itself), into COMPREPLY; holdem calls it for `holdem exactodds`.
_exactodds_words() {
    local cword=$1
    shift
    local -a words=("$@")
    local cur=${words[cword]} prev=${words[cword - 1]} prefix=""
    # Bash splits --option=value at the "=" (COMP_WORDBREAKS); without that
    # the value is the part after it.
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]]; then
        prev=${words[cword - 2]}
    elif [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        prefix=$prev=
        cur=${cur#*=}
    fi

    # The command, and the words after it that are no option nor its value.
    local command="" word ended="" positional=0 i
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -z $ended && $word == "--" ]]; then
            ended=1
        elif [[ -z $ended && $word == -* ]]; then
            case $word in
            --rules | --threads | --cards | --board | --dead | --deals | --seed | --format)
                # Its value is the next word, or the one after an "=".
                if [[ ${words[i + 1]} == "=" ]]; then
                    ((i += 2))
                else
                    ((i += 1))
                fi
                ;;
            esac
        elif [[ $word == "=" ]]; then
            ((i += 1))
        elif [[ -z $command ]]; then
            command=$word
        else
            ((positional += 1))
        fi
    done

    local candidates=""
    case $prev in
    --rules) [[ $command == check ]] && candidates="these" || candidates="standard these" ;;
    --cards) candidates="5 7" ;;
    --board) [[ $command == classes ]] && candidates="flop full" ;;
    --format) candidates="text csv json" ;;
    esac
    case $prev in
    --rules | --threads | --cards | --board | --dead | --deals | --seed | --format)
        [[ -z $ended ]] && {
            mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$candidates" -- "$cur")
            return 0
        }
        ;;
    esac

    if [[ -z $ended && $cur == -* ]]; then
        case $command in
        "") candidates="--rules --threads --help --version" ;;
        all | twinodds | wintally | handcensus | duotally | duowinners | duoworth)
            candidates="--rules --threads --format --help" ;;
        main) candidates="--format --help" ;;
        check) candidates="--rules --help" ;;
        classes) candidates="--rules --cards --board --threads --format --help" ;;
        versus)
            candidates="--board --dead --cards --rules --threads --exact --estimate --deals --seed --format --help" ;;
        esac
    elif [[ -z $command ]]; then
        candidates="all $_exactodds_programs main check classes versus"
    elif [[ $command == check && $positional == 0 ]]; then
        candidates=$_exactodds_programs
    elif [[ $command == check && $positional == 1 ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
    fi
    mapfile -t COMPREPLY < <(compgen -W "$candidates" -- "$cur")
    return 0
}

_exactodds() {
    _exactodds_words "$COMP_CWORD" "${COMP_WORDS[@]}"
}

complete -F _exactodds exactodds
