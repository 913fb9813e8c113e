#include "exact/tables/ExactValues.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/ExactStarts.hpp"
#include "exact/tables/StartValues.hpp"
#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/Kept.hpp"

namespace exact {

using namespace internal;

namespace {

ExactLine boundedSumLine(std::string label, double mean, double variance, double stepUp, double stepDown) {
    Spread spread;
    spread.variance = variance;
    spread.stepUp = stepUp;
    spread.stepDown = stepDown;
    return {std::move(label), mean, std::sqrt(variance), spread};
}

ExactLine binomialLine(std::string label, int trials, double chance) {
    Spread spread;
    spread.law = Spread::Law::Binomial;
    spread.trials = trials;
    spread.chance = chance;
    spread.perCount = 100.0 / trials;
    return {std::move(label), 100 * chance, 100 * std::sqrt(chance * (1 - chance) / trials), spread};
}

// twinodds: a trial's value is 100 / deals, the deals geometric with chance
// q; a batch is the mean of 1000 trials.
constexpr int trialsPerBatch = catalog::pairTrials;

struct TrialMoments {
    double mean;
    double variance;
};

TrialMoments trialMoments(double q) {
    double mean = 0;
    double square = 0;
    double chanceOfDeals = q;  // P(deals = g)
    for (int g = 1; chanceOfDeals > 1e-300 && g < 100000000; ++g) {
        const double value = 100.0 / g;
        mean += chanceOfDeals * value;
        square += chanceOfDeals * value * value;
        if (chanceOfDeals * value < mean * 1e-18) break;
        chanceOfDeals *= 1 - q;
    }
    return {mean, square - mean * mean};
}

std::vector<ExactBlock> twinoddsValues() {
    const TrialMoments any = trialMoments(pairChance(catalog::anyPairLeast));
    const TrialMoments high = trialMoments(pairChance(catalog::highPairLeast));
    const TrialMoments ace = trialMoments(pairChance(catalog::acePairLeast));
    // A trial adds 100 / deals / 1000 to its batch's mean: 0 to 0.1.
    const double most = 100.0 / trialsPerBatch;
    const auto batch = [&](std::string_view label, const TrialMoments& trial) {
        const double term = trial.mean / trialsPerBatch;
        return boundedSumLine(std::string(label), trial.mean, trial.variance / trialsPerBatch, most - term, term);
    };
    const double anyTerm = any.mean / trialsPerBatch;
    const double highTerm = high.mean / trialsPerBatch;
    return {{"batches of " + std::to_string(trialsPerBatch) + " trials",
             {batch(catalog::lines::anyPairLabel, any), batch(catalog::lines::highPairLabel, high),
              boundedSumLine(std::string(catalog::lines::differenceLabel), any.mean - high.mean,
                             (any.variance + high.variance) / trialsPerBatch, std::max(most - anyTerm, highTerm),
                             std::max(anyTerm, most - highTerm)),
              batch(catalog::lines::acePairLabel, ace)}}};
}

// The hand names in the order the programs print them (byte-wise).
std::vector<int> ranksByName() {
    std::vector<int> ranks;
    for (int rank = 1; rank <= rankCount; ++rank) ranks.push_back(rank);
    std::sort(ranks.begin(), ranks.end(), [](int a, int b) { return rankName(a) < rankName(b); });
    return ranks;
}

constexpr int statisticsDeals = catalog::tallyDeals;

}  // namespace

// handcensus: per deal, Y = the number of the two hands with the name, 0 to
// 2; the share printed is the sum of Y over the deals / 2000, a count of
// hands whose law is that of the sum of Y.
std::vector<ExactBlock> handcensusBlocks(const PairTally& tally) {
    const double hands = static_cast<double>(std::int64_t{2598960} * 1081);
    const double deals = hands * 990;
    const double perDeal = double{catalog::tallyPlayers} * statisticsDeals / 100;  // Y's to one percent
    ExactBlock block{"all hands of " + std::to_string(statisticsDeals) + " full deals", {}};
    for (const int rank : ranksByName()) {
        const auto r = static_cast<std::size_t>(rank);
        const double p = static_cast<double>(tally.pairs[r]) / hands;
        const double both = static_cast<double>(tally.bothSame[r]) / deals;
        const double varianceOfY = 2 * p + 2 * both - 4 * p * p;
        Spread spread;
        spread.law = Spread::Law::Count;
        spread.trials = catalog::tallyPlayers * statisticsDeals;
        spread.perCount = 100.0 / spread.trials;
        spread.counts = oneOrTwoCount(statisticsDeals, 2 * p - 2 * both, both);
        block.lines.push_back(
            {std::string(rankName(rank)), 100 * p, std::sqrt(statisticsDeals * varianceOfY) / perDeal, spread});
    }
    return {block};
}

// wintally: the winner's name is that of the higher of the two hands (a tie
// goes to seat 2, whose hand has the same name; a split pot is counted
// under the name both hands share).
ExactBlock winnerBlock(std::string title, const PairTally& tally, double deals) {
    ExactBlock block{std::move(title), {}};
    for (const int rank : ranksByName()) {
        const auto r = static_cast<std::size_t>(rank);
        const double p = static_cast<double>(tally.bothAtMost[r] - tally.bothAtMost[r - 1]) / deals;
        block.lines.push_back(binomialLine(std::string(rankName(rank)), statisticsDeals, p));
    }
    return block;
}

std::vector<ExactBlock> wintallyBlocks(const PairTally& boards, const PairTally& flops) {
    return {
        winnerBlock(std::string(catalog::lines::showdownSuffix), boards,
                    static_cast<double>(std::int64_t{2598960} * 1081 * 990)),
        winnerBlock(std::string(catalog::lines::flopSuffix), flops, static_cast<double>(dealsPerStart) * 52 / 2 * 51)};
}

namespace {

std::vector<ExactBlock> wintallyValues(RuleSet rules) {
    return wintallyBlocks(boardTally(rules), flopCounts(rules).tally);
}

}  // namespace

double pairChance(int leastNumber) {
    int pairs = 0;
    for (int first = 0; first < deckSize; ++first) {
        for (int second = 0; second < deckSize; ++second) {
            const int number = numberOf(first);
            pairs += first != second && number == numberOf(second) && number >= leastNumber ? 1 : 0;
        }
    }
    return pairs / static_cast<double>(deckSize * (deckSize - 1));
}

namespace {

// statisticsPrograms' list; the tables asked for, by program in the
// catalog's order of the statistics programs and by rules; none for any
// other program.
constinit Kept<std::vector<std::string>> programNames;
constinit std::array<std::array<Kept<std::vector<ExactBlock>>, 4>, catalog::statisticsPrograms.size()> tables;
constinit const std::vector<ExactBlock> none;

}  // namespace

const std::vector<std::string>& statisticsPrograms() {
    return programNames.get([] {
        std::vector<std::string> names;
        for (const catalog::Program program : catalog::statisticsPrograms) names.emplace_back(catalog::nameOf(program));
        return names;
    });
}

const std::vector<ExactBlock>& exactValues(std::string_view program, RuleSet rules) {
    const std::optional<catalog::Program> named = catalog::statisticsProgramNamed(program);
    return named ? exactValues(*named, rules) : none;
}

const std::vector<ExactBlock>& exactValues(catalog::Program program, RuleSet rules) {
    const std::size_t at = catalog::statisticsIndex(program);
    if (at == catalog::statisticsPrograms.size()) return none;
    return tables.at(at).at(static_cast<std::size_t>(rules)).get([&] {
        switch (program) {
            case catalog::Program::Twinodds: return twinoddsValues();
            case catalog::Program::Handcensus: return handcensusBlocks(boardTally(rules));
            case catalog::Program::Wintally: return wintallyValues(rules);
            default: return startValues(program, rules);
        }
    });
}

}  // namespace exact
