// The exact values of duotally, duowinners and duoworth: every start's win
// chance on the flop, counted over the 999 deals its percentage covers, and
// the summary lines over all starts.
#include "exact/tables/StartValues.hpp"

#include <cmath>

#include "catalog/Deals.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/ExactStarts.hpp"
#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Enumerations.hpp"

namespace exact::internal {

namespace {

ExactLine sumLine(std::string label, double mean, double variance, double step) {
    Spread spread;
    spread.variance = variance;
    spread.stepUp = step;
    spread.stepDown = step;
    return {std::move(label), mean, std::sqrt(variance), spread};
}

ExactLine startLine(const StartCards& start, const FlopCounts& counts) {
    const auto wins = counts.wins[static_cast<std::size_t>(pairIndex(start.first, start.second))];
    const double chance = static_cast<double>(wins) / static_cast<double>(dealsPerStart);
    Spread spread;
    spread.law = Spread::Law::Binomial;
    spread.trials = countedDeals;
    spread.chance = chance;
    spread.perCount = 100.0 / countedDeals;
    return {cardOf(start.first).code + "," + cardOf(start.second).code, 100 * chance,
            100 * std::sqrt(chance * (1 - chance) / countedDeals), spread,
            binomialAtLeast(countedDeals, chance, leastCountAbove50())};
}

// The summary lines: the average over all starts, and the expected number of
// starts printed (duowinners) or judged correct (duoworth).
ExactBlock summaryBlock(catalog::Program program, const std::vector<StartCards>& cards, const ExactBlock& starts) {
    const bool judges = program == catalog::Program::Duoworth;
    const auto count = static_cast<double>(starts.lines.size());
    double mean = 0;
    double variance = 0;
    double above = 0;
    double aboveVariance = 0;
    std::vector<double> chances;
    for (std::size_t i = 0; i < starts.lines.size(); ++i) {
        const ExactLine& line = starts.lines[i];
        mean += line.mean / count;
        variance += line.sd * line.sd / (count * count);
        const bool high = !judges || catalog::isHighStart(numberOf(cards[i].first), numberOf(cards[i].second));
        if (!high) continue;
        above += line.chanceAbove50;
        aboveVariance += line.chanceAbove50 * (1 - line.chanceAbove50);
        chances.push_back(line.chanceAbove50);
    }
    ExactBlock block{"summary", {sumLine("Combinations", mean, variance, 100.0 / countedDeals / count)}};
    // The starts printed, or judged correct: a count of yes/no chances.
    Spread counted;
    counted.law = Spread::Law::Count;
    counted.trials = static_cast<int>(chances.size());
    counted.counts = yesCount(chances);
    const ExactLine countLine{judges ? "Correct" : "printed starts", above, std::sqrt(aboveVariance), counted};
    if (program != catalog::Program::Duotally) block.lines.push_back(countLine);
    return block;
}

}  // namespace

std::vector<ExactBlock> startValues(catalog::Program program, RuleSet rules) {
    const FlopCounts& counts = flopCounts(rules);
    const std::vector<StartCards> cards = programStarts(program);
    ExactBlock starts{"starts", {}};
    for (const StartCards& start : cards) starts.lines.push_back(startLine(start, counts));
    ExactBlock summary = summaryBlock(program, cards, starts);
    return {std::move(starts), std::move(summary)};
}

}  // namespace exact::internal
