// How easily a pair comes as one's first two cards: for any pair, a pair of
// J, Q, K or A, and a pair of aces, the mean of 100 / (deals needed) over
// 1000 trials, each deal from a freshly shuffled deck.
#include <iostream>

#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "console/Program.hpp"
#include "lib/PairChance.hpp"

using console::ProgramInfo;
using console::runProgram;
using lib::acePairThreshold;
using lib::anyPairThreshold;
using lib::getPairBatchPercentage;
using lib::highPairThreshold;

namespace {

constexpr ProgramInfo twinodds{
    .name = catalog::nameOf(catalog::Program::Twinodds),
    .summary =
        "How easily a pair comes as the first two cards: the mean of 100 / (deals until a "
        "pair) over 1000 trials, for any pair, a pair of J, Q, K or A, and a pair of aces. twinodds | exactodds check "
        "twinodds - (installed: holdem twinodds | holdem exactodds check twinodds -) checks a run against the exact "
        "values.",
    .reads = "nothing.",
    .resultFile = nullptr,
    .dialogue = false,
};

int run() {
    constexpr double batchSize = catalog::pairTrials;
    std::cout << catalog::lines::pairHeading << std::endl;
    const double anyPair = getPairBatchPercentage(batchSize, anyPairThreshold);
    std::cout << anyPair << catalog::lines::anyPairLabel << std::endl;
    const double highPair = getPairBatchPercentage(batchSize, highPairThreshold);
    std::cout << highPair << catalog::lines::highPairLabel << std::endl;
    std::cout << anyPair - highPair << catalog::lines::differenceLabel << std::endl;
    const double acePair = getPairBatchPercentage(batchSize, acePairThreshold);
    std::cout << acePair << catalog::lines::acePairLabel << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return runProgram(twinodds, argc, argv, run); }
