#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/judges/HandJudge.hpp"
#include "exact/tables/ExactValues.hpp"

// The check of one run of a statistics program against the exact values:
// every printed number beside its exact value, its distance in standard
// deviations and the distances its line accepts, and the verdict.
//
// The bound: each number is tested by the chance, under its exact law, of a
// value at least as far out on its side, doubled (exact for counts: of deals
// won, of hands with a name, of starts above 50; Bernstein's bound for the
// means of twinodds and the averages); a number fails when that chance is
// below one in a million divided by the number of tests in the file, so that
// an honest run fails less than once in a million.
namespace exact {

inline constexpr double honestFailureChance = 1e-6;

struct CheckOutcome {
    int status;         // 0 every number within the bound, 1 one outside, 2 not the program's form
    std::string where;  // status 2: "line N: what was expected" (the one line saying where)
};

// One number of the run beside its exact value, as the check's table shows
// it.
struct CheckedRow {
    int line;              // of the run, from 1; 0 for a start the run did not print
    std::string measured;  // as printed; empty when not printed
    double exact;
    double sd;
    double z;        // (measured - exact) / sd
    double lowestZ;  // the distances its line accepts
    double highestZ;
    std::string name;  // the line's name; wintally's with its block
    bool shown;        // printed by the run (a duowinners start may not be)
    bool fails;        // outside the bound
};

struct CheckedRun {
    CheckOutcome outcome;
    std::vector<CheckedRow> rows;  // every number printed, and every one outside the bound
    std::size_t values = 0;        // numbers tested
    int outside = 0;               // of them outside the bound
    int first = -1;                // the row of the first outside, or -1
    double fileChance = honestFailureChance;
};

// Checks `text`, the program's result file or its console output, for one
// of the six statistics programs: status 2 unless the text is in the
// program's form. `fileChance` is the chance that an honest run fails (a
// test may take a larger one).
CheckedRun judgeRun(std::string_view program, std::string_view text, RuleSet rules = RuleSet::These,
                    double fileChance = honestFailureChance);

// The longest line and the most bytes a run's text is read to: more than any
// run prints, so that any input is read in bounded memory.
inline constexpr std::size_t maxRunLineBytes = 4096;
inline constexpr std::size_t maxRunBytes = std::size_t{1} << 20;

// A run's text, taken in the pieces it is read in, within the bounds above.
class RunText {
public:
    // Adds the bytes; "" or what stops the reading ("line N: longer than
    // ...").
    std::string take(std::string_view bytes);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::size_t lineStart_ = 0;  // where the line being read starts in text_
    std::size_t lines_ = 1;      // the number of that line
};

// The chance, under the line's law, of a count at least as far out as
// `count` on its side, doubled (at most 1); for a duowinners start printed,
// the chance below is taken among the counts above 50.
double countChance(const ExactLine& line, long count, bool printedAbove50);

// The counts a count line accepts at `bound`: the least and the most.
std::pair<long, long> acceptedCounts(const ExactLine& line, double bound, bool printedAbove50);

}  // namespace exact
