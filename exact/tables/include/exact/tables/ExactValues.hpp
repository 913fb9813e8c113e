#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Programs.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/laws/PairTally.hpp"
#include "exact/tables/ExactLines.hpp"

// The exact expected value of every number the six statistics programs
// print, and how that number spreads at the program's own deal counts.
namespace exact {

// The six statistics programs, in the order exactodds prints them.
const std::vector<std::string>& statisticsPrograms();

// The blocks of one of the six programs under the given rules; empty for
// any other name or program. Computed on first use and kept.
const std::vector<ExactBlock>& exactValues(std::string_view program, RuleSet rules = RuleSet::These);
const std::vector<ExactBlock>& exactValues(catalog::Program program, RuleSet rules = RuleSet::These);

// handcensus' block and one of wintally's, from the counts over the hole
// pairs of every board (and, for wintally, every flop): the names of a
// hand and of the higher of two hands. `deals` counts the ordered deals of
// two disjoint pairs.
std::vector<ExactBlock> handcensusBlocks(const PairTally& boards);
ExactBlock winnerBlock(std::string title, const PairTally& tally, double deals);
// wintally's two blocks, the showdown's from the boards' tally and the
// flop's from the flops'.
std::vector<ExactBlock> wintallyBlocks(const PairTally& boards, const PairTally& flops);

// The chance that two cards dealt from a full deck pair with a number of at
// least `leastNumber` (2 for any pair, 11 for J, Q, K or A, 14 for aces).
double pairChance(int leastNumber);

}  // namespace exact
