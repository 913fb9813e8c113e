#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Enumerations.hpp"
#include "exact/Showdown.hpp"

// Every hole pair against one random hand over a set of community cards:
// each pair of the cards left is judged once, the pairs are taken in order
// of value, and each one counts the pairs below and beside it that share
// none of its cards. Integer counts, summed with weights.
namespace exact::internal {

struct PairOdds {
    // Per pair (pairIndex): the deals (community cards, the other hand) it
    // can be dealt in, those it holds the higher value, and the equal ones.
    std::array<std::int64_t, pairCount> deals{};
    std::array<std::int64_t, pairCount> wins{};
    std::array<std::int64_t, pairCount> ties{};

    void add(const PairOdds& other);
};

// Working space for one thread.
struct PairSweep {
    struct Pair {
        int kind;
        int first;
        int second;
        int index;  // pairIndex
    };
    std::vector<Pair> pairs;
    std::vector<Pair> ordered;
    std::vector<std::uint64_t> kinds;  // value and kind of each kind of pair
};

// The deals of one set of community cards, no hand holding a dead card,
// added `weight` times.
void addCommunity(Game game, CardMask community, CardMask dead, std::int64_t weight, PairSweep& sweep, PairOdds& odds);

// Every community set of `cards` cards (1 to 5) whose lowest card is
// `first`, one of each set that differs only by a relabelling of the
// kinds, with the number of sets it stands for.
void forEachCommunity(int cards, int first, const std::function<void(CardMask, std::int64_t)>& visit);

// Every pair against a random hand over every community set of `cards`
// cards (3, the flop, or 5, the full board), one of each set that differs
// only by a relabelling of the kinds, weighted by its number: exact for the
// sums over a class, which relabelling leaves as it is.
PairOdds againstAnyOver(Game game, int cards);

}  // namespace exact::internal
