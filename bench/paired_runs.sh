#!/usr/bin/env bash
# Paired whole-program runs: two builds of one program timed against each
# other, A B A B ..., each run's CPU time (user + system) taken by
# /usr/bin/time. Prints every pair and the median of the pairs' ratios
# B / A: on a shared machine whose speed drifts, a ratio taken within a
# pair is steadier than two separate medians.
#
#   bench/paired_runs.sh [-n PAIRS] [-i INPUT] A B [ARGUMENT...]
#
#   -n PAIRS  the number of pairs (default 9)
#   -i INPUT  a file given to each run as standard input (default: none)
#   A, B      the two programs; each run takes the same arguments
#
# Each program runs in a temporary folder of its own, so that result files
# land there; standard output is dropped. A run that fails stops the script.
set -euo pipefail

usage() {
    echo "usage: $0 [-n PAIRS] [-i INPUT] A B [ARGUMENT...]" >&2
    exit 2
}

pairs=9
input=/dev/null
while getopts n:i: option; do
    case $option in
        n) pairs=$OPTARG ;;
        i) input=$(realpath "$OPTARG") ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
first=$(realpath "$1")
second=$(realpath "$2")
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"

# The CPU seconds of one run of $1 in folder $2.
cpuSeconds() {
    (cd "$2" && /usr/bin/time -o "$work/time" -f '%U %S' "$1" "${@:3}" < "$input" > /dev/null)
    awk '{ print $1 + $2 }' "$work/time"
}

ratios=()
for ((pair = 1; pair <= pairs; ++pair)); do
    a=$(cpuSeconds "$first" "$work/a" "$@")
    b=$(cpuSeconds "$second" "$work/b" "$@")
    ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", (a > 0 ? b / a : 0) }')
    ratios+=("$ratio")
    echo "pair $pair: A $a s, B $b s, B/A $ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 }
    END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2;
          printf "median B/A of %d pairs: %.4f\n", NR, m }'
