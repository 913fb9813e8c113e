#pragma once

#include <vector>

#include "catalog/Programs.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/ExactLines.hpp"
#include "exact/tables/ExactStarts.hpp"

namespace exact::internal {

// The blocks of duotally, duowinners or duoworth: the starts, then the
// summary lines.
std::vector<ExactBlock> startValues(catalog::Program program, RuleSet rules);

// The least count of won deals, of the 999 a start's percentage covers,
// whose percentage is above 50 (duowinners prints only those), computed as
// the program computes the percentage.
constexpr int leastCountAbove50() {
    int wins = 0;
    while (wins / static_cast<double>(countedDeals) * 100 <= 50) ++wins;
    return wins;
}

}  // namespace exact::internal
