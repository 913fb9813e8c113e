// The standard judge against the published counts of five-card hands, and
// hand against hand at every tie-break.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Card.hpp"
#include "exact/StandardJudge.hpp"

namespace {

using exact::CardMask;
using exact::standard::handValue;

// Checks the standard judge in two ways: by counting all five-card hands, and by setting chosen
// seven-card hands against each other. Hands written as comma-separated codes become a card mask
// in handOf, and handValue turns the mask into one number. That number carries both the category,
// read back with categoryOf, and the order between hands, so compared needs nothing but < and >. A
// mask has one bit per card, so a code written twice would leave the hand a card short.
CardMask handOf(const std::string& codes) {
    CardMask hand = 0;
    std::istringstream list(codes);
    for (std::string code; std::getline(list, code, ',');) hand |= exact::cardBit(exact::cardIndex(Card(code)));
    return hand;
}

TEST(StandardJudge, EveryFiveCardHandAsTheReferencesCountThem) {
    std::array<long, exact::standard::categoryCount> counted{};
    long royal = 0;
    // Gathers the values themselves, not their categories, to show how finely the judge tells
    // hands apart.
    std::set<exact::standard::HandValue> distinct;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    // The first four cards are joined outside the innermost loop, which then adds
                    // a single bit for each of the 2598960 hands.
                    const CardMask four = exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c) | exact::cardBit(d);
                    for (int e = d + 1; e < 52; ++e) {
                        const auto value = handValue(four | exact::cardBit(e));
                        const int category = exact::standard::categoryOf(value);
                        ++counted[static_cast<std::size_t>(category)];
                        royal += category == exact::standard::StraightFlush && (value & 0xF) == 10 ? 1 : 0;
                        distinct.insert(value);
                    }
                }
            }
        }
    }
    // Indexed by category, from high card to straight flush. The last entry, 40, is the 36 plain
    // straight flushes and the 4 royal ones, which share a category.
    const std::array<long, exact::standard::categoryCount> published = {1302540, 1098240, 123552, 54912, 10200,
                                                                        5108,    3744,    624,    40};
    EXPECT_EQ(counted, published);
    EXPECT_EQ(royal, 4);
    // Five-card poker has 7462 hands of different strength. Fewer values would mean that two hands
    // of unequal strength tie; more would mean that something without worth, such as the kinds of
    // the cards in a pair, had found its way into the value.
    EXPECT_EQ(distinct.size(), 7462u);
}

TEST(StandardJudge, CategoryNames) {
    EXPECT_EQ(exact::standard::categoryName(exact::standard::HighCard), "HighCard");
    EXPECT_EQ(exact::standard::categoryName(exact::standard::StraightFlush), "StraightFlush");
    // The ace plays low here, below the two; the king and queen of another kind must not disturb
    // the run.
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("CA,C2,C3,C4,C5,DK,DQ"))), exact::standard::StraightFlush);
    // The same numbers as the line before, but in mixed kinds, so only the straight is left.
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("CA,D2,S3,H4,C5,DK,DQ"))), exact::standard::Straight);
    // All seven cards are clubs, yet no five of them follow each other, so this stays a flush.
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("C2,C5,C7,C9,CJ,CK,CA"))), exact::standard::Flush);
    // Two threes and no pair: the sevens have to serve as the pair beside the nines.
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("C7,D7,H7,C9,D9,S9,H2"))), exact::standard::FullHouse);
}

// Two hands and which one wins: +1 the first, -1 the second, 0 a split.
struct Showdown {
    const char* first;
    const char* second;
    int winner;
    // Printed when the row fails, to name the rule that broke.
    const char* why;
};

// Reduces two values to the sign that Showdown::winner uses. For the wheel against the six-high
// straight the first value is the smaller, so the first test fails, the second holds and the
// result is -1; equal values fail both and give 0, a split.
int compared(const Showdown& showdown) {
    const auto a = handValue(handOf(showdown.first));
    const auto b = handValue(handOf(showdown.second));
    return a > b ? 1 : a < b ? -1 : 0;
}

TEST(StandardJudge, EveryTieBreak) {
    const std::vector<Showdown> showdowns = {
        {"CA,DA,S9,H7,C4,D3,S2", "SA,HA,C9,D7,H4,C3,D2", 0, "the same numbers in other kinds split"},
        {"CA,DA,SK,H9,C7,D4,S2", "SA,HA,CQ,H9,C7,D4,S2", 1, "a pair's first kicker"},
        {"CA,DA,SK,HQ,C7,D4,S2", "SA,HA,CK,HQ,C6,D4,S2", 1, "a pair's third kicker"},
        {"CA,DA,SK,HQ,C7,D4,S2", "SA,HA,CK,HQ,C7,D5,S3", 0, "a pair's kickers stop at five cards"},
        {"CA,DK,SQ,HJ,C9,D3,S2", "CA,DK,SQ,HJ,C9,H4,C5", 0, "a board that plays for both"},
        {"C10,DJ,SQ,HK,CA,D3,S2", "C10,DJ,SQ,HK,CA,H4,C5", 0, "a straight on the board plays for both"},
        {"CA,D2,S3,H4,C5,DK,SQ", "D2,S3,H4,C5,D6,DK,SQ", -1, "the wheel below a six-high straight"},
        {"CA,D2,S3,H4,C5,DK,SQ", "C9,D9,S9,HK,C7,D2,S3", 1, "the wheel above three of a kind"},
        {"C10,DJ,SQ,HK,CA,D2,S3", "C9,D10,SJ,HQ,CK,D2,S3", 1, "ace high above king high"},
        {"C4,D5,S6,H7,C8,D9,S10", "C2,D3,S4,H5,C6,D7,S8", 1, "the highest five of a longer run"},
        {"CA,C2,C3,C4,C5,DA,SA", "DA,HA,SA,CA,DK,C2,C3", 1, "the steel wheel above four of a kind"},
        {"CA,C2,C3,C4,C5,DK,SQ", "C2,C3,C4,C5,C6,DK,SQ", -1, "the steel wheel below a six-high straight flush"},
        {"CA,CK,C9,C5,C3,D2,S4", "DA,DK,D9,D5,D2,C3,S4", 1, "flushes compared to the fifth card"},
        {"CA,CQ,C9,C5,C3,D2,S4", "DA,DK,D7,D5,D2,C3,S4", -1, "flushes compared from the first card"},
        {"CA,CK,C9,C5,C3,C2,D4", "DA,DK,D9,D5,D3,S2,H4", 0, "a six-card flush counts its five highest"},
        {"CK,DK,C7,D7,SA,H2,C3", "SK,HK,S7,H7,HQ,D2,D3", 1, "two pair with the fifth card"},
        {"CK,DK,C7,D7,S5,H5,C2", "SK,HK,S7,H7,D4,C4,H6", -1, "a third pair's number against a single card"},
        {"CK,DK,C7,D7,S5,H5,C2", "SK,HK,S7,H7,D5,C5,H3", 0, "of three pairs the lowest plays no part"},
        {"CK,DK,C7,D7,SA,H2,C3", "SK,HK,S8,H8,HQ,D2,D3", -1, "two pair: the second pair before the kicker"},
        {"C3,D3,S3,CA,DA,H8,C9", "C4,D4,S4,C2,D2,H8,C9", -1, "a full house by its three first"},
        {"C9,D9,S9,C5,D5,S5,H2", "C9,D9,H9,C6,D6,S2,H3", -1, "two threes: the lower one is the pair"},
        {"C8,D8,S8,H8,CA,D3,S2", "C8,D8,S8,H8,CK,DQ,S2", 1, "four of a kind's kicker"},
        {"C8,D8,S8,H8,CA,DA,S2", "C8,D8,S8,H8,CA,DQ,S2", 0, "four of a kind: one kicker only"},
        {"C7,D7,S7,HA,CK,D4,S2", "C7,D7,S7,HA,CQ,D4,S2", 1, "three of a kind's second kicker"},
        {"C7,D7,S7,HA,CK,D4,S2", "C7,D7,S7,HA,CK,D5,S3", 0, "three of a kind: two kickers only"},
        {"CA,DQ,S9,H7,C5,D3,S2", "CA,DQ,S9,H7,C4,D3,S2", 1, "high card to the fifth card"},
        {"CA,DQ,S9,H7,C5,D3,S2", "CA,DQ,S9,H7,C5,D4,S3", 0, "high card: the sixth and seventh play no part"},
        {"C2,D2,S3,H4,C6,D7,S9", "CA,DK,SQ,HJ,C9,D7,S5", 1, "the lowest pair above the best high card"},
    };
    for (const Showdown& showdown : showdowns) {
        // An EXPECT and not an ASSERT, so one wrong row does not keep the rows after it from being
        // tried.
        EXPECT_EQ(compared(showdown), showdown.winner)
            << showdown.why << ": " << showdown.first << " against " << showdown.second;
    }
}

}  // namespace
