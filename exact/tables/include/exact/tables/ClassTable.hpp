#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exact/judges/Showdown.hpp"

// The 169 start classes, each against one random hand, exact: the pairs
// (AA to 22), the suited classes (AKs to 32s), then the offsuit ones.
namespace exact {

struct ClassOdds {
    std::string name;  // "AA", "AKs", "AKo"
    int combos;        // 6, 4 or 12 pairs of cards
    std::int64_t deals;
    std::int64_t wins;  // deals the class's hand holds the higher value
    std::int64_t ties;  // deals of equal value
    double win() const { return 100 * static_cast<double>(wins) / static_cast<double>(deals); }
    double tie() const { return 100 * static_cast<double>(ties) / static_cast<double>(deals); }
    // The pot's share: a tie halved in standard poker; under these rules
    // the random hand, in the later seat, takes every tie.
    double equity(RuleSet game) const { return win() + (game == RuleSet::Standard ? tie() / 2 : 0); }
};

// `cards`: 5 for every full board, 3 for every flop. Computed on first use
// and kept.
const std::vector<ClassOdds>& classOdds(RuleSet game, int cards);

// The class of that name, or nullptr.
const ClassOdds* classNamed(const std::vector<ClassOdds>& classes, const std::string& name);

}  // namespace exact
