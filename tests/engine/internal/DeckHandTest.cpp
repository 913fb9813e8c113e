// Every five-card hand of the deck through the deal's deck-position judge,
// against the number of hands of each name these rules give and against
// Score::calculate for the same cards.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "DeckHand.hpp"
#include "DeckHandSupport.hpp"

namespace {

using holdem::internal::DeckHand;
using holdem::internal::deckHandOf;

// The five-card hands of each name, counted from the rules (13 numbers, 2 to
// the ace, which is high only; 4 kinds; the first rule that holds names the
// hand):
//   RoyalFlush     10 J Q K A of one kind: 4.
//   StraightFlush  five consecutive numbers of one kind, lowest 2 to 9 (with
//                  10 it is royal; the ace never runs low): 8 * 4 = 32.
//   FourOfAKind    13 numbers, any fifth card of 48: 13 * 48 = 624.
//   FullHouse      three of one number, two of another:
//                  13 * C(4,3) * 12 * C(4,2) = 3744.
//   Flush          five of one kind, not a run: 4 * C(13,5) - 4 * 9 = 5112.
//   Straight       a run of five numbers (9 runs, lowest 2 to 10), any
//                  kinds, not all one kind: 9 * 4^5 - 9 * 4 = 9180.
//   ThreeOfAKind   three of one number, two other different numbers:
//                  13 * C(4,3) * C(12,2) * 4^2 = 54912.
//   TwoPair        two numbers twice, a fifth card of another number:
//                  C(13,2) * C(4,2)^2 * 44 = 123552.
//   OnePair        one number twice, three other different numbers:
//                  13 * C(4,2) * C(12,3) * 4^3 = 1098240.
//   HighCard       five different numbers that are not a run, not all of
//                  one kind: (C(13,5) - 9) * (4^5 - 4) = 1303560.
// Together C(52,5) = 2598960.
const std::map<std::string, long> fiveCardHands = {
    {"RoyalFlush", 4},  {"StraightFlush", 32},   {"FourOfAKind", 624}, {"FullHouse", 3744},  {"Flush", 5112},
    {"Straight", 9180}, {"ThreeOfAKind", 54912}, {"TwoPair", 123552},  {"OnePair", 1098240}, {"HighCard", 1303560},
};

TEST(DeckHand, EveryFiveCardHandAsTheRulesCountThem) {
    long total = 0;
    for (const auto& [name, count] : fiveCardHands) total += count;
    ASSERT_EQ(total, 2598960);

    BothJudges judges;
    std::map<std::string, long> counted;
    long unlikeCardByCard = 0;
    forEachCombination(5, [&](const holdem::internal::DeckPosition* positions) {
        ++counted[judges.judge(positions, 5)];
        // The masks taken at once from the positions are those that adding
        // the cards one by one gives.
        std::uint64_t held = 0;
        for (std::size_t i = 0; i < 5; ++i) held |= std::uint64_t{1} << positions[i];
        if (DeckHand::ofDistinctCards(held) != deckHandOf(judges.cards()) && ++unlikeCardByCard <= 5)
            ADD_FAILURE() << "positions mask " << held;
    });
    EXPECT_EQ(judges.mismatches(), 0);
    EXPECT_EQ(unlikeCardByCard, 0);
    EXPECT_EQ(counted, fiveCardHands);
}

}  // namespace
