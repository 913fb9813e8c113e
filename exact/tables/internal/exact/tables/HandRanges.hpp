#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/judges/HandJudge.hpp"

// The hands exactodds versus takes: two cards, a start class, a range of
// classes, or any two cards.
//
// Cards are written either as rank and suit, "As" "Kd" "Th" "2c" (ranks
// 23456789TJQKA in either case, the ten also 10; suits s h d c in either
// case), or in the programs' own codes, kind then value, "SA" "DK" "H10"
// "C2"; commas and blanks between cards are allowed. A hand is "random" or
// a list of items separated by commas, blanks allowed around them:
//   AsKs, SA,SK   two cards (the programs' codes only as the whole hand)
//   AKs AKo AK TT a class: suited, offsuit, either, a pair
//   TT+ A2s+      the class and those above it: every higher pair; the
//                 lower rank up to just below the higher one
//   22-55 AQs-A8s the classes between two, either end first: pairs, or
//                 one higher rank with the lower rank running
//   Ax Axs Axo    the rank with every other rank
//   QQ@50         any item with a weight: each of its pairs dealt with that
//                 share, in percent, of the chance of a pair without one
// Ranks and the letters s, o and x in either case. A pair named by two
// items is counted once; two items that give it different weights are
// refused, as is a hand whose every weight is 0.
namespace exact::internal {

struct CardsRead {
    std::vector<int> cards;  // card indices, in the order written
    std::string error;       // why the text is no list of cards
};

CardsRead readCards(std::string_view text);

struct HoleRange {
    std::string text;  // as written
    bool random = false;
    // The pairs of cards it holds, lower card first, each once, in
    // increasing order; pairs of weight 0 are left out.
    std::vector<std::pair<int, int>> pairs;
    // Each pair's share, beside it: its weight, from above 0 to 1. Empty
    // when every pair counts fully.
    std::vector<double> shares;

    // The share of one of its pairs (lower card first).
    double shareOf(int low, int high) const;
};

struct RangeRead {
    HoleRange range;
    std::string error;  // the item refused and what would be understood
};

RangeRead readRange(std::string_view text);

// A card's name as rank and suit: "As", "Td".
std::string cardName(int card);

}  // namespace exact::internal
