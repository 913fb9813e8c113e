#compdef exactodds
# zsh completion for exactodds: its commands, each command's options, the
# values of --rules, --cards and classes' --board, the programs that check
# and the tables take, and the file that check reads. holdem's completion
# calls it for `holdem exactodds`, with the words from exactodds on.

local -a programs=(twinodds wintally handcensus duotally duowinners duoworth)
local cur=${words[CURRENT]} prev=${words[CURRENT-1]}
# The value of --option=value is the part after the "=".
if [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    compset -P '*='
fi

# The command, and the words after it that are no option nor its value.
local command="" word ended="" i
integer positional=0
for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if [[ -z $ended && $word == -- ]]; then
        ended=1
    elif [[ -z $ended && $word == -* ]]; then
        [[ $word == (--rules|--threads|--cards|--board|--dead|--deals|--seed|--format) ]] && ((i++))
    elif [[ -z $command ]]; then
        command=$word
    else
        ((positional++))
    fi
done

if [[ -z $ended && $prev == (--rules|--threads|--cards|--board|--dead|--deals|--seed|--format) ]]; then
    case $prev in
    --rules) [[ $command == check ]] && compadd -- these || compadd -- standard these ;;
    --cards) compadd -- 5 7 ;;
    --board) [[ $command == classes ]] && compadd -- flop full ;;
    --format) compadd -- text csv json ;;
    esac
    return 0
fi

if [[ -z $ended && $cur == -* ]]; then
    case $command in
    "") compadd -- --rules --threads --help --version ;;
    all|twinodds|wintally|handcensus|duotally|duowinners|duoworth) compadd -- --rules --threads --format --help ;;
    main) compadd -- --format --help ;;
    check) compadd -- --rules --help ;;
    classes) compadd -- --rules --cards --board --threads --format --help ;;
    versus) compadd -- --board --dead --cards --rules --threads --exact --estimate --deals --seed --format --help ;;
    esac
elif [[ -z $command ]]; then
    compadd -- all $programs main check classes versus
elif [[ $command == check ]] && ((positional == 0)); then
    compadd -- $programs
elif [[ $command == check ]] && ((positional == 1)); then
    _files
fi
return 0
