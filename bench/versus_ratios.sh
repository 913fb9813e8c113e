#!/usr/bin/env bash
# exactodds beside a public standard-rules calculator, question by question:
# each side's whole-process CPU time (user + system, /usr/bin/time), one
# thread each, paired A B A B, the median of the samples, and whether the
# two agree.
#
#   bench/versus_ratios.sh [-n SAMPLES] STOPWATCH [BUILD]
#
#   -n SAMPLES  the samples of each side (default 5)
#   STOPWATCH   a program that takes the question as `exactodds versus` does
#               (HAND HAND... [--board CARDS] [--dead CARDS]), counts every
#               deal on one thread and prints
#                   every deal, N deals, T s      (or: Monte Carlo, ...)
#                   HAND  EQUITY                  (one line a hand, percent)
#                   se of the first SE            (after an estimate)
#               This script does not build it.
#   BUILD       the build folder holding programs/exactodds (default build)
#
# exactodds runs as `exactodds versus ... --rules standard --threads 1`, its
# default counting (exact or an estimate, as it decides). The 169 classes
# are one `exactodds classes --rules standard --threads 1` against a sample
# of 13 classes on the stopwatch, in the shares of the 169 (a pair, six
# suited, six offsuit), whose CPU times 13 times over stand for the 169 runs.
#
# A question far shorter than a clock tick of /usr/bin/time (10 ms) is run
# several times in a row inside one timed loop of sh, enough for a sample of
# about a quarter of a second; its time per run is the sample's over the
# runs (the loop's own forks are in it). The ratio is the median of the
# pairs' ratios exactodds / calculator.
#
# Agreement: every seat's equity, where both sides count every deal, to the
# last of the six significant digits exactodds prints; where one estimates,
# within 4 standard errors. A question where they do not is marked "NO".
set -euo pipefail

usage() {
    echo "usage: $0 [-n SAMPLES] STOPWATCH [BUILD]" >&2
    exit 2
}

samples=5
while getopts n: option; do
    case $option in
        n) samples=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
stopwatch=$(realpath "$1")
exactodds=$(realpath "${2:-build}")/programs/exactodds
[ -x "$stopwatch" ] || { echo "$0: no program $stopwatch" >&2; exit 2; }
[ -x "$exactodds" ] || { echo "$0: no program $exactodds" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The questions: a label, then the hands and options both sides take.
questions=(
    "169 classes against a random hand|CLASSES"
    "AA against a random hand|AA random"
    "AKs against a random hand|AKs random"
    "72o against a random hand|72o random"
    "AsAh against KsKh|AsAh KsKh"
    "AsKd against 7h2c|AsKd 7h2c"
    "AsAh KdKc QhQs|AsAh KdKc QhQs"
    "six hands preflop|AsKs QdQc JhTh 9s9d 7c6c 2h2d"
    "AK against QQ|AK QQ"
    "KTo+ against 8h8s|KTo+ 8h8s"
    "AA KK QQ|AA KK QQ"
    "TT+ against AKs,AKo|TT+ AKs,AKo"
    "random against 7h2c, board Kh|random 7h2c --board Kh"
    "TT+ AKs random, flop 2c7d9h|TT+ AKs random --board 2c7d9h"
    "JJ AKs random, flop Qh7c2s|JJ AKs random --board Qh7c2s"
    "random against random|random random"
)
sampled=(77 AKs QTs J9s 86s 53s 72s AKo KJo T8o 96o 64o 72o)

# Milliseconds of CPU per run of "$@" repeated $1 times in one timed loop;
# the last run's standard output is kept in $work/out.
cpuRuns() {
    local runs=$1
    shift
    # shellcheck disable=SC2016 # the loop's variables are sh's own
    /usr/bin/time -o "$work/time" -f '%U %S' sh -c '
        runs=$1; shift; i=1
        while [ "$i" -lt "$runs" ]; do "$@" > /dev/null; i=$((i + 1)); done
        exec "$@"' sh "$runs" "$@" > "$work/out" 2> "$work/err" ||
        { echo "$0: failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    awk -v runs="$runs" '{ printf "%.4f", ($1 + $2) * 1000 / runs }' "$work/time"
}

# The runs a sample of "$@" takes to last about 250 ms.
runsFor() {
    local runs=1 ms
    while :; do
        ms=$(cpuRuns "$runs" "$@")
        if awk -v ms="$ms" -v r="$runs" 'BEGIN { exit !(ms * r >= 100 || r >= 1000) }'; then
            awk -v ms="$ms" 'BEGIN { r = int(250 / ms + 0.999); print (r < 1 ? 1 : r) }'
            return
        fi
        runs=$((runs * 4))
    done
}

# exactodds' answer as "exact|estimate" and then "EQUITY SE" a seat.
readExactodds() {
    awk '
        /^  exact, every deal counted/ { print "exact"; kind = "exact" }
        /^  Monte Carlo estimate/ { print "estimate"; kind = "estimate" }
        /^ +hand +win/ || /^ +win +se/ { rows = 1; next }
        rows && /^  \(/ { rows = 0 }
        rows && kind == "exact" { print $NF, 0 }
        # An estimate ends in its equity and that error; a hand too long
        # for the line stands on a line of its own before its numbers.
        rows && kind == "estimate" && NF >= 6 && $(NF - 5) ~ /^[0-9.e+-]+$/ { print $(NF - 1), $NF }' "$1"
}

# The stopwatch's answer in the same form.
readStopwatch() {
    awk '
        NR == 1 { kind = /^every deal/ ? "exact" : "estimate"; print kind; next }
        /^se of the first/ { se = $NF; next }
        { equity[++n] = $NF }
        END { for (i = 1; i <= n; ++i) print equity[i], se + 0 }' "$1"
}

# exactodds classes' equity of one class, as an answer of one seat.
readClass() {
    awk -v name="$2" '$1 == name && NF == 5 { print "exact"; print $5, 0 }' "$1"
}

# "yes" when the two answers in files $1 and $2 agree, else "NO" and where.
agreement() {
    awk '
        FNR == 1 { kind[FILENAME == ARGV[1]] = $1; seat = 0; next }
        FILENAME == ARGV[1] { a[++seat] = $1; ase[seat] = $2; seats = seat; next }
        { b[++seat] = $1; bse[seat] = $2 }
        function abs(x) { return x < 0 ? -x : x }
        END {
            worst = ""
            for (i = 1; i <= seats; ++i) {
                if (kind[1] == "exact" && kind[0] == "exact") {
                    # Half a unit of the last of six significant digits.
                    digits = a[i] == 0 ? -6 : int(log(abs(a[i])) / log(10) + (abs(a[i]) >= 1 ? 0 : -1)) - 5
                    tolerance = 0.5 * 10 ^ digits + 5e-7
                } else {
                    tolerance = 4 * sqrt(ase[i] ^ 2 + bse[i] ^ 2)
                }
                if (!(i in b) || abs(a[i] - b[i]) > tolerance)
                    worst = worst sprintf(" seat %d %s/%s", i, a[i], b[i])
            }
            print worst == "" ? "yes" : "NO" worst
        }' "$1" "$2"
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { printf "%.4f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-36s %12s %12s %8s  %-9s %-9s %s\n' question "exactodds ms" "calc. ms" ratio exactodds calc. agree
for question in "${questions[@]}"; do
    label=${question%%|*}
    read -r -a hands <<< "${question#*|}"
    ours=()
    theirs=()
    ratios=()
    if [ "${hands[0]}" = CLASSES ]; then
        oursCommand=("$exactodds" classes --rules standard --threads 1)
        oursRuns=1
    else
        oursCommand=("$exactodds" versus "${hands[@]}" --rules standard --threads 1)
        oursRuns=$(runsFor "${oursCommand[@]}")
        theirsRuns=$(runsFor "$stopwatch" "${hands[@]}")
    fi
    agree=yes
    for ((sample = 1; sample <= samples; ++sample)); do
        a=$(cpuRuns "$oursRuns" "${oursCommand[@]}")
        cp "$work/out" "$work/ours"
        if [ "${hands[0]}" = CLASSES ]; then
            b=0
            for class in "${sampled[@]}"; do
                ms=$(cpuRuns 1 "$stopwatch" "$class" random)
                b=$(awk -v b="$b" -v ms="$ms" 'BEGIN { printf "%.4f", b + ms }')
                if [ "$sample" -eq 1 ]; then
                    readClass "$work/ours" "$class" > "$work/a"
                    readStopwatch "$work/out" > "$work/b"
                    verdict=$(agreement "$work/a" "$work/b")
                    [ "$verdict" = yes ] || agree="NO $class:${verdict#NO}"
                fi
            done
            b=$(awk -v b="$b" -v n="${#sampled[@]}" 'BEGIN { printf "%.4f", b * 169 / n }')
            oursKind=exact
            theirsKind=exact
        else
            b=$(cpuRuns "$theirsRuns" "$stopwatch" "${hands[@]}")
            readExactodds "$work/ours" > "$work/a"
            readStopwatch "$work/out" > "$work/b"
            oursKind=$(head -n 1 "$work/a")
            theirsKind=$(head -n 1 "$work/b")
            verdict=$(agreement "$work/a" "$work/b")
            [ "$verdict" = yes ] || agree=$verdict
        fi
        ours+=("$a")
        theirs+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.6f", (b > 0 ? a / b : 0) }')")
    done
    printf '%-36s %12.2f %12.2f %8.3f  %-9s %-9s %s\n' "$label" "$(median "${ours[@]}")" \
        "$(median "${theirs[@]}")" "$(median "${ratios[@]}")" "$oursKind" "$theirsKind" "$agree"
done
