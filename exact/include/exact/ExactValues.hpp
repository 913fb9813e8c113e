#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Programs.hpp"
#include "exact/HandJudge.hpp"
#include "exact/PairTally.hpp"
#include "exact/Tails.hpp"

// The exact expected value of every number the six statistics programs
// print, and how that number spreads at the program's own deal counts.
namespace exact {

// How a printed number varies around its exact value from run to run.
struct Spread {
    enum class Law {
        Binomial,    // count / trials * 100, the count of successes in `trials` trials of `chance`
        Count,       // a count (or a share of `trials`) whose law is `counts`
        BoundedSum,  // a sum of independent terms, each at most stepUp above and stepDown below its mean
    };
    Law law = Law::BoundedSum;
    int trials = 0;
    double chance = 0;
    CountLaw counts;
    double perCount = 1;  // Binomial, Count: the printed number per count (100 / trials for a share)
    double variance = 0;  // of the printed number
    double stepUp = 0;
    double stepDown = 0;
};

// One printed line (or, for duowinners, one start that may be printed).
struct ExactLine {
    std::string label;  // the line's name: a hand name, a card list, a summary's first word
    double mean;        // expected value of the printed number
    double sd;          // its standard deviation
    Spread spread;
    double chanceAbove50 = -1;  // start lines: the chance the printed percentage is above 50
};

// The lines of one block of a program's output, in the order printed (the
// starts of duotally in its fixed order; of duowinners and duoworth in deck
// order, as they come in random order).
struct ExactBlock {
    std::string title;
    std::vector<ExactLine> lines;
};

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
