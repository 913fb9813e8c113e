#!/usr/bin/env bash
# The check that exact/ stands in its layers, lowest first:
#   vocabulary judges laws walks tables check
# A layer is a folder exact/LAYER/ with its sources, its public headers in
# include/exact/LAYER/ and those only the layers above and the tests see in
# internal/exact/LAYER/. It fails, naming the file and the line, when
#   - a file includes "exact/LAYER/..." of a layer above its own, or a
#     header no layer holds, or one two folders hold;
#   - a public header includes an internal one;
#   - the files of one layer include each other in a loop (a file and its
#     header counted as one piece);
#   - a layer's CMakeLists.txt links a layer above it or its own;
#   - a source or header lies outside the layers.
#
#   layers.sh EXACT_FOLDER   checks that tree
#   layers.sh --faults       builds a small tree in a temporary folder, and
#                            fails unless the check passes it and fails each
#                            of a table of faults put into copies of it
set -u

layers=(vocabulary judges laws walks tables check)

layerRank() {
    local i
    for i in "${!layers[@]}"; do
        if [[ ${layers[$i]} == "$1" ]]; then
            echo "$i"
            return 0
        fi
    done
    echo -1
}

check() {
    local root=$1 status=0 file rel layer rank line number included target trank found where
    local edges
    edges=$(mktemp) || return 2
    if [[ ! -d $root ]]; then
        echo "no folder $root"
        rm -f "$edges"
        return 2
    fi
    while IFS= read -r -d '' file; do
        rel=${file#"$root"/}
        layer=${rel%%/*}
        rank=$(layerRank "$layer")
        if [[ $rel != */* || $rank -lt 0 ]]; then
            echo "$rel: outside the layers (${layers[*]})"
            status=1
            continue
        fi
        local piece
        piece="$layer/$(basename "${file%.*}")"
        echo "$piece $piece" >>"$edges"
        while IFS= read -r line; do
            number=${line%%:*}
            included=${line#*\"}
            included=${included%%\"*}
            target=${included#exact/}
            target=${target%%/*}
            trank=$(layerRank "$target")
            if [[ $trank -lt 0 ]]; then
                echo "$rel:$number: includes $included, in no layer"
                status=1
                continue
            fi
            if ((trank > rank)); then
                echo "$rel:$number: includes $included, of the layer $target above $layer"
                status=1
            fi
            found=0
            where=""
            for kind in include internal; do
                if [[ -f $root/$target/$kind/$included ]]; then
                    found=$((found + 1))
                    where=$kind
                fi
            done
            if ((found == 0)); then
                echo "$rel:$number: includes $included, which no layer holds"
                status=1
            elif ((found > 1)); then
                echo "$rel:$number: includes $included, which $target holds twice (include/ and internal/)"
                status=1
            elif [[ $rel == "$layer/include/"* && $where == internal ]]; then
                echo "$rel:$number: a public header includes the internal $included"
                status=1
            fi
            if ((found > 0)); then
                echo "$piece $target/$(basename "${included%.*}")" >>"$edges"
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"exact/' "$file")
    done < <(find "$root" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 | sort -z)

    # A loop among the pieces: tsort names its members on standard error.
    local loops
    loops=$(tsort "$edges" 2>&1 >/dev/null)
    if [[ -n $loops ]]; then
        echo "the pieces include each other in a loop:"
        echo "$loops" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sed 's/^/  /'
        status=1
    fi
    rm -f "$edges"

    local cmake args token linked lrank
    for layer in "${layers[@]}"; do
        cmake=$root/$layer/CMakeLists.txt
        [[ -f $cmake ]] || continue
        rank=$(layerRank "$layer")
        while IFS= read -r line; do
            number=${line%%:*}
            args=${line#*target_link_libraries(}
            args=${args%%)*}
            read -r -a args <<<"$args"
            for token in "${args[@]:1}"; do
                [[ $token == exact_* ]] || continue
                [[ ${args[0]} == "exact_${layer}_internals" && $token == "exact_$layer" ]] && continue
                linked=${token#exact_}
                linked=${linked%_internals}
                lrank=$(layerRank "$linked")
                if ((lrank < 0 || lrank >= rank)); then
                    echo "$layer/CMakeLists.txt:$number: ${args[0]} links $token, not below $layer"
                    status=1
                fi
            done
        done < <(grep -n 'target_link_libraries(' "$cmake")
    done
    return $status
}

# A tree of one piece a layer, each including the one below, as the check
# must pass it.
smallTree() {
    local root=$1 i layer below
    for i in "${!layers[@]}"; do
        layer=${layers[$i]}
        mkdir -p "$root/$layer/include/exact/$layer" "$root/$layer/internal/exact/$layer"
        {
            echo '#pragma once'
            if ((i > 0)); then
                below=${layers[$((i - 1))]}
                echo "#include \"exact/$below/Open${below}.hpp\""
            fi
        } >"$root/$layer/include/exact/$layer/Open${layer}.hpp"
        printf '#pragma once\n#include "exact/%s/Open%s.hpp"\n' "$layer" "$layer" \
            >"$root/$layer/internal/exact/$layer/Inner${layer}.hpp"
        printf '#include "exact/%s/Inner%s.hpp"\n' "$layer" "$layer" >"$root/$layer/Inner${layer}.cpp"
        if ((i > 0)); then
            printf 'add_library(exact_%s STATIC Inner%s.cpp)\ntarget_link_libraries(exact_%s PUBLIC exact_%s)\n' \
                "$layer" "$layer" "$layer" "$below" >"$root/$layer/CMakeLists.txt"
        fi
    done
}

# Each fault: a name, the words the check must give, and the change.
faults=(
    "an include from a layer above|of the layer tables above judges|echo '#include \"exact/tables/Opentables.hpp\"' >>judges/Innerjudges.cpp"
    "a public header including an internal one|a public header includes the internal|echo '#include \"exact/walks/Innerwalks.hpp\"' >>tables/include/exact/tables/Opentables.hpp"
    "a header no layer holds|which no layer holds|echo '#include \"exact/laws/Missing.hpp\"' >>laws/Innerlaws.cpp"
    "an include of no layer|in no layer|echo '#include \"exact/internal/Old.hpp\"' >>laws/Innerlaws.cpp"
    "one name in include/ and internal/|holds twice|cp walks/include/exact/walks/Openwalks.hpp walks/internal/exact/walks/"
    "two pieces of one layer in a loop|in a loop|echo '#include \"exact/tables/Innertables.hpp\"' >>tables/include/exact/tables/Opentables.hpp && sed -i 's/Opentables/Loop/' tables/internal/exact/tables/Innertables.hpp && printf '#pragma once\n#include \"exact/tables/Opentables.hpp\"\n' >tables/internal/exact/tables/Loop.hpp && echo '#include \"exact/tables/Loop.hpp\"' >>tables/internal/exact/tables/Innertables.hpp"
    "a layer linking one above|links exact_check, not below laws|echo 'target_link_libraries(exact_laws PRIVATE exact_check)' >>laws/CMakeLists.txt"
    "a source outside the layers|outside the layers|echo 'int x;' >Stray.cpp"
)

faultTable() {
    local work status=0 entry name words change said
    work=$(mktemp -d) || return 2
    smallTree "$work/sound"
    if ! said=$(check "$work/sound"); then
        echo "FAIL: the sound tree is refused:"
        echo "$said"
        status=1
    fi
    for entry in "${faults[@]}"; do
        name=${entry%%|*}
        words=${entry#*|}
        words=${words%%|*}
        change=${entry#*|*|}
        rm -rf "$work/faulty"
        cp -r "$work/sound" "$work/faulty"
        (cd "$work/faulty" && eval "$change")
        if said=$(check "$work/faulty"); then
            echo "FAIL: $name passes the check"
            status=1
        elif ! grep -q -- "$words" <<<"$said"; then
            echo "FAIL: $name: the check does not say \"$words\":"
            echo "$said"
            status=1
        else
            echo "ok: $name"
        fi
    done
    rm -rf "$work"
    return $status
}

if [[ ${1:-} == --faults ]]; then
    faultTable
    exit $?
fi
check "${1:?usage: layers.sh EXACT_FOLDER | --faults}"
