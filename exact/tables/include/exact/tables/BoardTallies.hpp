#pragma once

#include "exact/judges/Showdown.hpp"
#include "exact/laws/PairTally.hpp"

// The counts over the hole pairs of every full board, and under standard
// poker of every flop: the seven-card hands behind handcensus' shares and
// the winners behind wintally's. Computed on first use and kept.
namespace exact {

const PairTally& boardTally(RuleSet game);
const PairTally& standardFlopTally();

}  // namespace exact
