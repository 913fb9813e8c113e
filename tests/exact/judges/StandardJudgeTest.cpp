// The standard judge against the published counts of five-card hands,
// against the judge before its tables on every hand of up to six cards and
// on seven cards of every set of numbers, and hand against hand at every
// tie-break.
#include <gtest/gtest.h>

#include <array>
#include <ios>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Card.hpp"
#include "ReferenceStandardJudge.hpp"
#include "exact/judges/StandardJudge.hpp"

namespace {

using exact::CardMask;
using exact::standard::handValue;

// Reads codes split by commas and ors in one bit per card, so their order does not matter, a
// repeated card counts once and an empty list gives the empty mask.
CardMask handOf(const std::string& codes) {
    CardMask hand = 0;
    std::istringstream list(codes);
    for (std::string code; std::getline(list, code, ',');) hand |= exact::cardBit(exact::cardIndex(Card(code)));
    return hand;
}

// Deals each of the 2598960 hands once, as the indices only rise, and gathers three things in the
// one pass: the categories, the royal flushes and the different values.
TEST(StandardJudge, EveryFiveCardHandAsTheReferencesCountThem) {
    std::array<long, exact::standard::categoryCount> counted{};
    long royal = 0;
    std::set<exact::standard::HandValue> distinct;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    const CardMask four = exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c) | exact::cardBit(d);
                    for (int e = d + 1; e < 52; ++e) {
                        const auto value = handValue(four | exact::cardBit(e));
                        const int category = exact::standard::categoryOf(value);
                        ++counted[static_cast<std::size_t>(category)];
                        // For a straight flush the low four bits hold the top of the run, from 1
                        // for the wheel to 10 for ten to ace, so 10 picks out the royal flushes.
                        royal += category == exact::standard::StraightFlush && (value & 0xF) == 10 ? 1 : 0;
                        // Hands that tie must share a value and hands that do not must differ, so
                        // the size of this set checks the kickers, which the category counts
                        // cannot see.
                        distinct.insert(value);
                    }
                }
            }
        }
    }
    // Indexed by category, from high card up to straight flush. The last entry has the royal
    // flushes in it: ten runs in four kinds make 40.
    const std::array<long, exact::standard::categoryCount> published = {1302540, 1098240, 123552, 54912, 10200,
                                                                        5108,    3744,    624,    40};
    EXPECT_EQ(counted, published);
    EXPECT_EQ(royal, 4);
    // By category from the top: 10 + 156 + 156 + 1277 + 10 + 858 + 858 + 2860 + 1277 = 7462.
    EXPECT_EQ(distinct.size(), 7462u);
}

// Every hand of the cards from `next` on added to `hand` until it holds
// `most` cards, `hand` itself included, passed to `take`.
template <class Take>
void everyHand(int next, CardMask hand, int cards, int most, const Take& take) {
    // Taken before the size check, so the smaller hands on the way are passed too. `cards` must be
    // the number of cards in `hand`, as it alone ends the recursion at `most`.
    take(hand);
    if (cards == most) return;
    // Going on from `card + 1` adds cards in rising order only, so the set of cards 3 and 8 is
    // built once, as 3 and then 8.
    for (int card = next; card < exact::deckSize; ++card)
        everyHand(card + 1, hand | exact::cardBit(card), cards + 1, most, take);
}

TEST(StandardJudge, EveryHandOfUpToSixCardsAsTheJudgeBeforeItsTables) {
    long hands = 0;
    long differ = 0;
    CardMask first = 0;
    everyHand(0, 0, 0, 6, [&](CardMask hand) {
        ++hands;
        if (handValue(hand) == reference::standardValue(hand)) return;
        // Only the first mismatch is kept, to be dealt again by hand; the others are just counted,
        // so a broken judge does not print millions of lines.
        if (differ++ == 0) first = hand;
    });
    // One term for each size from 0 to 6, the ways to choose that many of 52 cards: 52 * 51 / 2 =
    // 1326 for two.
    EXPECT_EQ(hands, 1 + 52 + 1326 + 22100 + 270725 + 2598960 + 20358520);
    // In hex each kind takes four digits, so the mask 10001 is the twos of the first two kinds.
    EXPECT_EQ(differ, 0) << "first at the mask " << std::hex << first;
}

// Seven cards of every set of numbers (at most four of one), dealt to the
// kinds in sixteen ways: in turn from each kind, no kind with five; and the
// n-th card of each number to the kind n after one kind, which holds a flush
// of every number when there are five numbers or more, also with the lowest
// or the highest number's cards moved one kind on, a flush of the others
// beside a card of that number.
TEST(StandardJudge, SevenCardsOfEverySetOfNumbersAsTheJudgeBeforeItsTables) {
    long hands = 0;
    long differ = 0;
    CardMask first = 0;
    const auto check = [&](CardMask hand) {
        ++hands;
        if (handValue(hand) == reference::standardValue(hand)) return;
        if (differ++ == 0) first = hand;
    };
    // The same sixteen bits to a kind that standardValue splits. The remainder lets callers count
    // past the last kind: kind 5 is kind 1.
    const auto bit = [](int kind, int number) { return CardMask{1} << (16 * (kind % 4) + number); };
    // How many cards of each number the current deal has; it is read only once all thirteen counts
    // are set.
    std::array<int, exact::numbersPerKind> copies{};
    // A lambda cannot name itself in its own body, so it is handed in as `self`. `left` is the
    // number of cards still to place.
    const auto deal = [&](const auto& self, int number, int left) -> void {
        if (number == exact::numbersPerKind) {
            // Counts that leave cards over do not make a seven-card hand and are dropped here.
            if (left != 0) return;
            // Seven cards are placed by now, so some count is above zero and both searches stop
            // inside the array.
            int lowest = 0;
            while (copies[static_cast<std::size_t>(lowest)] == 0) ++lowest;
            int highest = exact::numbersPerKind - 1;
            while (copies[static_cast<std::size_t>(highest)] == 0) --highest;
            for (int start = 0; start < 4; ++start) {
                CardMask inTurn = 0;
                // Runs on from number to number: from start 0 the seven cards go to kinds 0, 1, 2,
                // 3, 0, 1, 2. Copies of one number are at most four in a row, so they never fall
                // on the same card.
                int dealt = start;
                CardMask byCopy[3] = {0, 0, 0};
                for (int n = 0; n < exact::numbersPerKind; ++n) {
                    for (int copy = 0; copy < copies[static_cast<std::size_t>(n)]; ++copy) {
                        inTurn |= bit(dealt++, n);
                        // Here each number begins again at `start`, so the first copies share one
                        // kind. Seven different numbers give seven cards of that kind in
                        // byCopy[0], and six beside one of the next kind in the other two.
                        byCopy[0] |= bit(start + copy, n);
                        byCopy[1] |= bit(start + copy + (n == lowest ? 1 : 0), n);
                        byCopy[2] |= bit(start + copy + (n == highest ? 1 : 0), n);
                    }
                }
                check(inTurn);
                for (const CardMask hand : byCopy) check(hand);
            }
            return;
        }
        // A number has only four cards, and the bound by `left` cuts off deals of more than seven.
        for (int count = 0; count <= 4 && count <= left; ++count) {
            copies[static_cast<std::size_t>(number)] = count;
            self(self, number + 1, left - count);
        }
        copies[static_cast<std::size_t>(number)] = 0;
    };
    deal(deal, 0, 7);
    // Seven cards fall on 13 numbers in C(19, 7) = 50388 ways; 13 * C(14, 2) = 1183 of them have
    // five or more of one number, which leaves 49205.
    EXPECT_EQ(hands, 16 * 49205);
    EXPECT_EQ(differ, 0) << "first at the mask " << std::hex << first;
}

TEST(StandardJudge, CategoryNames) {
    EXPECT_EQ(exact::standard::categoryName(exact::standard::HighCard), "HighCard");
    EXPECT_EQ(exact::standard::categoryName(exact::standard::StraightFlush), "StraightFlush");
    // The ace plays below the two here, and the higher cards of another kind must not hide the
    // run.
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("CA,C2,C3,C4,C5,DK,DQ"))), exact::standard::StraightFlush);
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("CA,D2,S3,H4,C5,DK,DQ"))), exact::standard::Straight);
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("C2,C5,C7,C9,CJ,CK,CA"))), exact::standard::Flush);
    EXPECT_EQ(exact::standard::categoryOf(handValue(handOf("C7,D7,H7,C9,D9,S9,H2"))), exact::standard::FullHouse);
}

// Two hands and which one wins: +1 the first, -1 the second, 0 a split.
struct Showdown {
    // The two hands are judged apart, so the same card may stand in both.
    const char* first;
    const char* second;
    int winner;
    const char* why;
};

// Uses nothing but the order of the values, so a split needs them equal to the last bit.
int compared(const Showdown& showdown) {
    const auto a = handValue(handOf(showdown.first));
    const auto b = handValue(handOf(showdown.second));
    return a > b ? 1 : a < b ? -1 : 0;
}

// The rows that expect 0 matter as much as those with a winner: they hold that cards beyond the
// best five change nothing, as with D3,S2 or D4,S3 beside CA,DQ,S9,H7,C5.
TEST(StandardJudge, EveryTieBreak) {
    const std::vector<Showdown> showdowns = {
        {"CA,DA,S9,H7,C4,D3,S2", "SA,HA,C9,D7,H4,C3,D2", 0, "the same numbers in other kinds split"},
        {"CA,DJ,S9,H7,C5,D3,S2", "CK,DJ,S9,H7,C5,D3,S2", 1, "high card by the highest card"},
        {"CA,DQ,S9,H7,C5,D3,S2", "CA,DJ,S9,H7,C5,D3,S2", 1, "high card by the second card"},
        {"CA,DJ,S10,H7,C5,D3,S2", "CA,DJ,S9,H7,C5,D3,S2", 1, "high card by the third card"},
        {"CA,DJ,S9,H8,C5,D3,S2", "CA,DJ,S9,H7,C5,D3,S2", 1, "high card by the fourth card"},
        {"CK,DK,S2,H4,C6,D8,S10", "CQ,DQ,SA,HJ,C9,D7,S5", 1, "a pair by its number before the kickers"},
        {"CA,DA,SK,HQ,C7,D4,S2", "SA,HA,CK,HJ,C7,D4,S2", 1, "a pair's second kicker"},
        {"CA,DA,S2,H2,C5,D7,S9", "CK,DK,SQ,HQ,C5,D7,S9", 1, "two pair by the higher pair first"},
        {"C7,D7,S7,H2,C3,D5,S9", "C6,D6,S6,HA,CK,D4,S2", 1, "three of a kind by its number before the kickers"},
        {"C7,D7,S7,HA,CK,D4,S2", "C7,D7,S7,HK,CQ,D4,S2", 1, "three of a kind's first kicker"},
        {"C9,D10,SJ,HQ,CK,D2,S3", "D9,S10,HJ,CQ,DK,H2,C4", 0, "straights to the same card split"},
        {"CA,CJ,C9,C6,C3,DK,SK", "DK,DJ,D9,D6,D3,CQ,SQ", 1, "flushes by the first card"},
        {"CA,CK,C10,C6,C3,D2,S2", "DA,DK,D9,D6,D3,C2,S2", 1, "flushes by the third card"},
        {"CA,CK,C10,C7,C3,D2,S2", "DA,DK,D10,D6,D3,C2,S2", 1, "flushes by the fourth card"},
        {"C9,D9,S9,CK,DK,H2,S3", "C9,D9,H9,CQ,DQ,H2,S3", 1, "full houses of one three by the pair"},
        {"C9,D9,S9,H9,C2,D3,S4", "C8,D8,S8,H8,CA,DK,SQ", 1, "four of a kind by its number before the kicker"},
        {"C6,C7,C8,C9,C10,DA,SA", "D5,D6,D7,D8,D9,HA,CA", 1, "straight flushes by the top card"},
        {"C5,C6,C7,C8,C9,DA,SA", "D5,D6,D7,D8,D9,HA,CA", 0, "straight flushes to the same card split"},
        {"C4,C5,C6,C7,C8,CA,DK", "DA,DK,DQ,DJ,D9,SA,HA", 1, "a straight flush inside a six-card flush"},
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
        {"C2,D2,S3,H3,C7,D8,S10", "CA,DA,SK,HQ,CJ,D9,S7", 1, "the lowest two pair above the best pair"},
        {"C9,D9,S9,HA,CK,D4,S2", "CA,DA,SK,HK,CQ,DQ,S2", 1, "three of a kind above the best two pair"},
        {"C4,D5,S6,H7,C8,DK,SQ", "CA,DA,SA,HK,CQ,D2,S3", 1, "a straight above the best three of a kind"},
        {"C5,C9,CJ,CK,C2,D3,S4", "D10,SJ,HQ,CK,DA,S2,H3", 1, "a flush above the best straight"},
        {"C5,C6,C7,C8,C2,D9,S10", "D6,S7,H8,C9,D10,SJ,H2", 1, "a flush beside a straight plays as the flush"},
        {"CA,CK,C7,C5,C3,D4,S2", "D2,S3,H4,C5,D6,SK,HQ", 1, "a flush beside the wheel plays as the flush"},
        {"C3,D3,S3,H8,C8,D9,SK", "CA,CK,CQ,CJ,C9,D2,S3", 1, "a full house above the best flush"},
        {"C9,D9,S9,CK,DK,H2,S2", "C9,D9,H9,CQ,DQ,H3,S3", 1, "a full house takes the higher of two pairs"},
        {"C2,D2,S2,H2,C3,D4,S5", "CA,DA,SA,CK,DK,SQ,HJ", 1, "four of a kind above the best full house"},
        {"C8,D8,S8,H8,CA,DA,SA", "C8,D8,S8,H8,CK,DK,SK", 1, "four of a kind beside a three: the three's number kicks"},
        {"C10,CJ,CQ,CK,CA,D2,S3", "D9,D10,DJ,DQ,DK,S2,H3", 1, "the royal flush above a king-high straight flush"},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run shows each row that fails, with
    // its reason and both hands.
    for (const Showdown& showdown : showdowns) {
        EXPECT_EQ(compared(showdown), showdown.winner)
            << showdown.why << ": " << showdown.first << " against " << showdown.second;
    }
}

}  // namespace
