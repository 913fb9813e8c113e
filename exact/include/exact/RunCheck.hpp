#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "exact/HandJudge.hpp"

// The check of one run of a statistics program against the exact values:
// every printed number beside its exact value and its distance in standard
// deviations, then one verdict line.
//
// The bound: each number is tested by the chance, under the exact law, of a
// value at least as far out (exact for counts of deals, Bernstein's bound for
// sums of bounded terms); a number fails when that chance is below one in a
// million divided by the number of tests in the file, so that an honest run
// fails less than once in a million.
namespace exact {

inline constexpr double honestFailureChance = 1e-6;

struct CheckOutcome {
    int status;         // 0 every number within the bound, 1 one outside, 2 not the program's form
    std::string where;  // status 2: "line N: what was expected" (the one line saying where)
};

// Checks `text`, the program's result file or its console output, for one
// of the six statistics programs. Writes the table and the verdict to `out`
// unless the text is not in the program's form.
CheckOutcome checkRun(std::string_view program, std::string_view text, std::ostream& out, Rules rules = Rules::Written);

}  // namespace exact
