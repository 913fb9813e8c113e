#pragma once

#include "exact/judges/StandardJudge.hpp"
#include "exact/laws/PairTally.hpp"

// The six statistics programs' experiments judged by standard poker, at
// the programs' own deal counts: handcensus' shares, wintally's winners
// (a split pot counted under the name both hands share), and every start's
// win, tie and equity heads-up on the flop for duotally, duowinners and
// duoworth.
namespace exact::internal {

// A standard hand's name as the programs number them, HighCard 1 to
// RoyalFlush 10 (a straight flush to the ace).
int standardRank(standard::HandValue value);

// The counts over the hole pairs of every full board and every flop,
// judged by standard poker; computed on first use and kept.
const PairTally& standardBoardTally();
const PairTally& standardFlopTally();

}  // namespace exact::internal
