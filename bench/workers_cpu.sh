#!/usr/bin/env bash
# The CPU time of one exactodds question on one worker against the same
# question on every processor this shell may use, in pairs: one run held
# to a single processor with taskset (exactodds then starts one worker),
# one run free, and so on. Each run's CPU time (user + system) comes from
# /usr/bin/time. Prints every pair and the median of the ratios many / one:
# the CPU the workers cost beyond the work itself.
#
#   bench/workers_cpu.sh [-n PAIRS] EXACTODDS [ARGUMENT...]
#
#   -n PAIRS   the number of pairs (default 5)
#   EXACTODDS  the program; each run takes the same arguments
#
# For example: bench/workers_cpu.sh build/programs/exactodds versus TT+ AKs random --board 2c7d9h
set -euo pipefail

usage() {
    echo "usage: $0 [-n PAIRS] EXACTODDS [ARGUMENT...]" >&2
    exit 2
}

pairs=5
while getopts n: option; do
    case $option in
        n) pairs=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
program=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The first processor this shell may run on.
first=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')

# Seconds of CPU time of one run; its output is dropped.
cpu() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null 2> "$work/stderr"
    awk '{ printf "%.3f", $1 + $2 }' "$work/time"
}

echo "pair   one worker   $(nproc) workers   ratio"
for ((pair = 1; pair <= pairs; ++pair)); do
    one=$(cpu taskset -c "$first" "$program" "$@")
    many=$(cpu "$program" "$@")
    ratio=$(awk -v a="$one" -v b="$many" 'BEGIN { printf "%.3f", b / a }')
    printf '%4d %10s s %10s s %8s\n' "$pair" "$one" "$many" "$ratio"
    echo "$ratio" >> "$work/ratios"
done
sort -n "$work/ratios" | awk '{ r[NR] = $1 } END { printf "median ratio %s\n", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
