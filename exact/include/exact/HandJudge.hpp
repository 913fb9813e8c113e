#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Card.hpp"

// A hand judge of its own, apart from the engine's Score: a hand is a set of
// cards held as a bit mask, and the hand names follow from counts over it.
//
// A card's index is kind * 13 + (number - 2), kinds in deck order C, D, S,
// H, numbers 2 to 14 (the ace is high only). Its bit in a mask is
// kind * 16 + (number - 2): each kind a lane of 16 bits, so that a kind's
// cards are one shift and mask away.
namespace exact {

using CardMask = std::uint64_t;

inline constexpr int deckSize = 52;
inline constexpr int numbersPerKind = 13;

constexpr CardMask cardBit(int index) {
    return CardMask{1} << ((index / numbersPerKind) * 16 + index % numbersPerKind);
}

// The index of a deck card (its code must be a deck card's).
int cardIndex(const Card& card);
// The card of an index, as the engine builds it from its code.
Card cardOf(int index);

// Hand ranks 1 (HighCard) to 10 (RoyalFlush), as the rules number them.
enum Rank : int {
    HighCard = 1,
    OnePair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalFlush,
};
inline constexpr int rankCount = 10;

// The hand name of a rank, e.g. "FullHouse".
std::string_view rankName(int rank);

// The rules judged by: those of this system, or a copy with one rule
// deliberately wrong, against which an honest run must fail the check.
enum class Rules {
    Written,
    AceAlsoLow,          // the ace also runs below the 2 (A 2 3 4 5), as in standard poker
    FlushOfFiveOrMore,   // a flush of five or more cards of one kind, not exactly five
    TwoThreesFullHouse,  // two numbers three times each make a full house
};

// The rank of a hand of any number of distinct cards: the first rule, from
// RoyalFlush down, that its cards meet.
int judge(CardMask hand, Rules rules = Rules::Written);

// The points the table compares for a hand of that rank whose player cards
// have the numbers x and y, summed in the rules' order in double arithmetic,
// so that equal and unequal points are exactly the engine's.
double pointsOf(int rank, int x, int y);

// An order index for points: equal points give equal indices and higher
// points higher ones, over every rank and pair of numbers. Indices run from
// 0 to pointOrderCount - 1.
int pointOrder(int rank, int x, int y);
int pointOrderCount();

}  // namespace exact
