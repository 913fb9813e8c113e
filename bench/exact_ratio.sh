#!/usr/bin/env bash
# The CPU time of one exactodds all, which prints every table of the six
# statistics programs, beside one run of each of those six programs, all
# measured with /usr/bin/time (user + system) in a folder of their own.
# Prints each time and the ratio. CPU time, not wall time: exactodds uses a
# few threads, the programs one.
#
# Usage: bench/exact_ratio.sh [BUILD]    (BUILD: the build folder, default build)
set -euo pipefail

programs="$(cd "${1:-build}" && pwd)/programs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Seconds of CPU time of one run; its output is dropped.
cpu() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null 2> "$work/stderr"
    awk '{ printf "%.2f", $1 + $2 }' "$work/time"
}

total=0
for program in twinodds wintally handcensus duotally duowinners duoworth; do
    seconds=$(cpu "$programs/$program")
    printf '%-12s %8s s\n' "$program" "$seconds"
    total=$(awk -v a="$total" -v b="$seconds" 'BEGIN { printf "%.2f", a + b }')
done
exact=$(cpu "$programs/exactodds" all)
printf '%-12s %8s s\n' "the six" "$total" "exactodds" "$exact"
awk -v a="$exact" -v b="$total" 'BEGIN { printf "ratio        %8.4f\n", a / b }'
