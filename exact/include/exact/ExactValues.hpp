#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/HandJudge.hpp"

// The exact expected value of every number the six statistics programs
// print, and how that number spreads at the program's own deal counts.
namespace exact {

// How a printed number varies around its exact value from run to run.
struct Spread {
    enum class Law {
        Binomial,    // count / trials * 100, the count of successes in `trials` trials of `chance`
        BoundedSum,  // a sum of independent terms, each at most stepUp above and stepDown below its mean
    };
    Law law = Law::BoundedSum;
    int trials = 0;
    double chance = 0;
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
// any other name. Computed on first use and kept.
const std::vector<ExactBlock>& exactValues(std::string_view program, Rules rules = Rules::Written);

// The chance that two cards dealt from a full deck pair with a number of at
// least `leastNumber` (2 for any pair, 11 for J, Q, K or A, 14 for aces).
double pairChance(int leastNumber);

}  // namespace exact
