/*
 * Looks up how many of a start's dealsPerStart deals win and gives that share as a chance, a
 * percentage and a spread.
 */
#include "exact/ExactStarts.hpp"

#include <cmath>

#include "Enumerations.hpp"
#include "exact/HandJudge.hpp"

namespace exact {

using namespace internal;

StartExpectation startExpectation(const Card& first, const Card& second) {
    const auto wins = flopCounts().wins[static_cast<std::size_t>(pairIndex(cardIndex(first), cardIndex(second)))];
    const double chance = static_cast<double>(wins) / static_cast<double>(dealsPerStart);
    // The binomial spread: chance 0.5 over 2500 deals would give 1 percentage point.
    return {chance, 100 * chance, 100 * std::sqrt(chance * (1 - chance) / countedDeals)};
}

}  // namespace exact
