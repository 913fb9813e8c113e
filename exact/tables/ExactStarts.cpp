/*
 * Turns exact win counts into the expected result of a start, and lists the starts a program's
 * rules admit. startExpectation looks up the wins of the pair's index; programStarts tests ordered
 * pairs of card indices, by first card and then by second.
 */
#include "exact/tables/ExactStarts.hpp"

#include <cmath>

#include "exact/judges/HandJudge.hpp"
#include "exact/walks/Enumerations.hpp"

namespace exact {

using namespace internal;

StartExpectation startExpectation(const Card& first, const Card& second) {
    const auto wins = flopCounts().wins[static_cast<std::size_t>(pairIndex(cardIndex(first), cardIndex(second)))];
    const double chance = static_cast<double>(wins) / static_cast<double>(dealsPerStart);
    // The last value is the standard error, in percent, of a win share measured over countedDeals
    // independent deals.
    return {chance, 100 * chance, 100 * std::sqrt(chance * (1 - chance) / countedDeals)};
}

std::vector<StartCards> programStarts(catalog::Program program) {
    const catalog::Starts rules = catalog::startsOf(program);
    const auto kindOf = [](int card) { return kindLetters[static_cast<std::size_t>(card / numbersPerKind)]; };
    std::vector<StartCards> starts;
    for (int first = 0; first < deckSize; ++first) {
        if (!catalog::takesFirst(rules, kindOf(first))) continue;
        for (int second = 0; second < deckSize; ++second) {
            if (catalog::takesSecond(rules, kindOf(first), numberOf(first), kindOf(second), numberOf(second))) {
                starts.push_back({first, second});
            }
        }
    }
    return starts;
}

}  // namespace exact
