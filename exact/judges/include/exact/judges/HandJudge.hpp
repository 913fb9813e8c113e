#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Card.hpp"
#include "exact/judges/RuleSet.hpp"
#include "exact/vocabulary/Vocabulary.hpp"

// A hand judge of its own, apart from the engine's Score: a hand is a set of
// cards held as a bit mask (exact/Vocabulary.hpp), and the hand names follow
// from counts over it.
namespace exact {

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

// The rank of a hand of any number of distinct cards: the first rule, from
// RoyalFlush down, that its cards meet.
int judge(CardMask hand, RuleSet rules = RuleSet::These);

// Per number (a 13-bit set each), whether it occurs at least once, twice,
// three and four times in a hand.
struct NumberCounts {
    CardMask once;
    CardMask twice;
    CardMask thrice;
    CardMask four;
};

// The rank a hand's counts of numbers meet, FourOfAKind down to HighCard:
// judge's rank of every hand that holds no kind of five cards or more.
int numberRank(const NumberCounts& counts, RuleSet rules = RuleSet::These);

// A rank for each 13-bit set of one kind's cards: the rules by kind
// (RoyalFlush, StraightFlush, Flush or 0), whose higher rank is the hand's
// beside the rules by number when no two kinds can both decide.
using LaneRanks = std::array<std::uint8_t, 1 << numbersPerKind>;

// A rule set's ranks by kind of every lane.
const LaneRanks& laneRanks(RuleSet rules);

// The rank of each pair of cards joined to one set of at most five community
// cards, as judge gives it, from two lookups: the rules by number (the
// pair's two numbers added to the community's counts) and those by kind,
// which only the kind with the most community cards can meet.
class PairJudge {
public:
    PairJudge(CardMask community, RuleSet rules);

    // The cards are indices outside the community.
    int rank(int first, int second) const {
        const auto& byLane = *byLane_;
        const int byKind =
            byLane[lane_ | laneBit_[static_cast<std::size_t>(first)] | laneBit_[static_cast<std::size_t>(second)]];
        const int numbers = first % numbersPerKind * numbersPerKind + second % numbersPerKind;
        const int byNumbers = byNumbers_[static_cast<std::size_t>(numbers)];
        return byKind > byNumbers ? byKind : byNumbers;
    }

private:
    // The rule set by its place among the judge's tables.
    PairJudge(CardMask community, std::size_t ruleSet);

    const LaneRanks* byLane_;
    CardMask lane_ = 0;                              // the longest kind's community cards
    std::array<std::uint16_t, deckSize> laneBit_{};  // a card's bit in that lane, 0 for other kinds
    std::array<std::uint8_t, std::size_t{numbersPerKind} * numbersPerKind> byNumbers_{};
};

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
