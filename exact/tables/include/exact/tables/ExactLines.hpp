#pragma once

#include <string>
#include <vector>

#include "exact/laws/Tails.hpp"

// The exact value of a printed line and the law it spreads by: what the
// tables give and the check of a run tests against.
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

}  // namespace exact
