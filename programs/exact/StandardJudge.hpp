#pragma once

#include <cstdint>
#include <string_view>

#include "HandJudge.hpp"

// A judge of standard poker beside the judge of these rules: the best five
// of five to seven cards, nine categories with every kicker, the ace also
// low in A 2 3 4 5 (a straight, or a straight flush, with the 5 on top).
// Cards are the same bit masks as HandJudge's.
//
// A hand's value is one integer: higher wins, equal splits the pot. Its
// category sits in the top bits; below it two 13-bit sets of numbers, the
// cards that make the category (the four, the three then the two, the two
// pairs) above the kickers, so that comparing the integers compares the
// category, then those cards, then the kickers from the highest down. A
// straight or straight flush keeps its top card's place, 1 (the wheel) to
// 10 (ace high), in the low bits.
namespace exact::standard {

using HandValue = std::uint32_t;

enum Category : int {
    HighCard,
    OnePair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
};
inline constexpr int categoryCount = 9;
inline constexpr int categoryShift = 26;

constexpr int categoryOf(HandValue value) { return static_cast<int>(value >> categoryShift); }

// "HighCard" to "StraightFlush".
std::string_view categoryName(int category);

// The value of a hand of five to seven distinct cards.
HandValue handValue(CardMask hand);

}  // namespace exact::standard
