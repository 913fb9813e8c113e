#!/usr/bin/env bash
# The instructions one run of a program executes, counted by valgrind's
# callgrind, in total and per shuffled deck (per draw of the random device,
# which every shuffled deck makes once). Unlike CPU time, the count does not
# move with the load of a shared machine or the cost of its random device,
# so two builds compare within a fraction of a percent in one run each.
#
#   bench/instruction_counts.sh [-i INPUT] PROGRAM [ARGUMENT...]
#
# The program runs in a temporary folder, standard output dropped, about 50
# times slower than natively.
set -euo pipefail

usage() {
    echo "usage: $0 [-i INPUT] PROGRAM [ARGUMENT...]" >&2
    exit 2
}

input=/dev/null
while getopts i: option; do
    case $option in
        i) input=$(realpath "$OPTARG") ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
program=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" "$@" < "$input" > /dev/null 2> "$work/log")

# The total from the summary line; the draws from the calls recorded to the
# random device's draw (names are written once, then referred to by number).
total=$(awk '/^summary:/ { print $2 }' "$work/out")
draws=$(awk '
    match($0, /^fn=\([0-9]+\)/) {
        id = substr($0, 5, RLENGTH - 5)
        if (length($0) > RLENGTH) name[id] = substr($0, RLENGTH + 2)
        next
    }
    match($0, /^cfn=\([0-9]+\)/) {
        id = substr($0, 6, RLENGTH - 6)
        if (length($0) > RLENGTH) name[id] = substr($0, RLENGTH + 2)
        callee = name[id]
        next
    }
    /^calls=/ && callee != "" { if (callee ~ /random_device::_M_getval/) sum += substr($1, 7); callee = "" }
    END { print sum + 0 }' "$work/out")
echo "instructions: $total"
echo "random device draws: $draws"
if [ "$draws" -gt 0 ]; then awk -v t="$total" -v d="$draws" 'BEGIN { printf "per draw: %.0f\n", t / d }'; fi
