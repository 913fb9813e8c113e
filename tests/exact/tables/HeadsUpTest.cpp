// main's values for a card list: where the listed cards go at each table,
// the exact values of deals the list decides, and the sampler's deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ChiSquare.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/ExactStarts.hpp"
#include "exact/tables/HeadsUp.hpp"

namespace {

// Listed so that, dealt from the last, seat 1 holds CA DA, seat 2 C2 D3,
// seat 3 S4 H5, seat 4 D4 C5, seat 5 S6 H7 and the flop of five players is
// C8 CK DQ. Seat 1's aces then win with five players and lose with three
// (flop D4 C5 S6: seat 3 has two pair); the flop of four players, S6 H7
// C8, would give seats 3 and 4 a straight.
const std::string wholeDeal = "DQ,CK,C8,H7,S6,C5,D4,H5,S4,D3,C2,DA,CA";

std::vector<int> cardsOf(const std::vector<std::string>& codes) {
    std::vector<int> cards;
    for (const auto& code : codes) cards.push_back(exact::cardIndex(Card(code)));
    return cards;
}

TEST(HeadsUp, ListedCardsGoFromTheLastToEachSeatInTurnThenToTheFlop) {
    struct Case {
        std::string cardList;
        int players;
        std::string layout;
    };
    const Case cases[] = {
        {"", 2, "every card random"},
        {"S6,DA", 5, "seat 1 DA S6; the rest random"},
        {"DA", 3, "seat 1 DA random; the rest random"},
        // Seat 3 holds SK at three seats and HK falls on the flop; at five
        // seats the two kings are in seats 3 and 4 and the flop is open.
        {"HK,SK,C9,C2,D3,CA,DQ", 2, "seat 1 DQ CA, seat 2 D3 C2, flop C9 SK HK"},
        {"HK,SK,C9,C2,D3,CA,DQ", 3, "seat 1 DQ CA, seat 2 D3 C2, seat 3 C9 SK, flop HK random random"},
        {"HK,SK,C9,C2,D3,CA,DQ", 5, "seat 1 DQ CA, seat 2 D3 C2, seat 3 C9 SK, seat 4 HK random; the rest random"},
        {wholeDeal, 2, "seat 1 CA DA, seat 2 C2 D3, flop S4 H5 D4; not dealt: C5 S6 H7 C8 CK DQ"},
        {wholeDeal, 5, "seat 1 CA DA, seat 2 C2 D3, seat 3 S4 H5, seat 4 D4 C5, seat 5 S6 H7, flop C8 CK DQ"},
    };
    for (const auto& [cardList, players, layout] : cases) {
        SCOPED_TRACE(cardList + " at " + std::to_string(players));
        EXPECT_EQ(exact::dealLayout(exact::listedCards(cardList), players), layout);
    }
}

TEST(HeadsUp, ADealTheListDecidesIsWonOrLostAtEachTable) {
    const std::vector<int> listed = exact::listedCards(wholeDeal);
    for (const auto& [players, chance] : {std::pair{2, 1.0}, {3, 0.0}, {5, 1.0}}) {
        SCOPED_TRACE(players);
        const exact::TableValue value = exact::tableValue(listed, players);
        EXPECT_EQ(value.players, players);
        EXPECT_EQ(value.chance, chance);
        EXPECT_TRUE(value.exact);
    }
}

// Heads-up with one card listed, or none: the mean of the start values of
// every pair seat 1 can hold.
TEST(HeadsUp, OneListedCardIsPairedWithEveryOtherCard) {
    for (const std::string code : {"", "C2", "S6", "HA"}) {
        SCOPED_TRACE(code);
        double total = 0;
        int pairs = 0;
        for (int a = 0; a < exact::deckSize; ++a) {
            for (int b = a + 1; b < exact::deckSize; ++b) {
                const std::string first = exact::cardOf(a).code;
                const std::string second = exact::cardOf(b).code;
                if (!code.empty() && first != code && second != code) continue;
                total += exact::startExpectation(Card(first), Card(second)).winChance;
                ++pairs;
            }
        }
        EXPECT_EQ(pairs, code.empty() ? 1326 : 51);
        const exact::TableValue value = exact::tableValue(exact::listedCards(code), 2);
        EXPECT_TRUE(value.exact);
        EXPECT_NEAR(value.chance, total / pairs, 1e-12);
    }
}

TEST(HeadsUp, SamplerGivesEveryOpenPositionACardNoOtherHolds) {
    // Seat 1 and the first flop card listed, the other eleven positions of
    // five players open.
    std::vector<int> cards(13, -1);
    const std::vector<int> fixed = cardsOf({"DA", "S6", "C10"});
    cards[0] = fixed[0];
    cards[1] = fixed[1];
    cards[10] = fixed[2];
    std::vector<int> left;
    for (int card = 0; card < exact::deckSize; ++card) {
        if (std::find(fixed.begin(), fixed.end(), card) == fixed.end()) left.push_back(card);
    }
    const std::vector<int> positions = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
    std::mt19937_64 generator(std::random_device{}());
    std::set<int> drawn;
    for (int deal = 0; deal < 2000; ++deal) {
        exact::drawOpenCards(cards, left, positions, generator);
        const std::set<int> distinct(cards.begin(), cards.end());
        ASSERT_EQ(distinct.size(), cards.size()) << "a card dealt twice in deal " << deal;
        ASSERT_GE(*distinct.begin(), 0) << "an open position left empty in deal " << deal;
        EXPECT_EQ(cards[0], fixed[0]);
        EXPECT_EQ(cards[1], fixed[1]);
        EXPECT_EQ(cards[10], fixed[2]);
        drawn.insert(cards.begin(), cards.end());
    }
    // Over 2000 deals of 10 cards each of the 49 open cards comes up.
    EXPECT_EQ(drawn.size(), 52u);
}

// Every ordered choice of the open positions' cards alike likely, whatever
// the cards' order before: from six cards in index order, three positions
// drawn 120000 times, each of the 120 choices should come up about 1000
// times. A uniform draw fails the chi-square test once in a million runs.
TEST(HeadsUp, SamplerDrawsEveryChoiceOfCardsAlikeOften) {
    std::mt19937_64 generator(std::random_device{}());
    const std::vector<int> start = {0, 1, 2, 3, 4, 5};
    const std::vector<int> positions = {0, 1, 2};
    std::map<std::vector<int>, double> counts;
    constexpr int draws = 120000;
    for (int draw = 0; draw < draws; ++draw) {
        std::vector<int> cards(3, -1);
        std::vector<int> left = start;
        exact::drawOpenCards(cards, left, positions, generator);
        counts[cards] += 1;
    }
    // Only choices of three different cards of the six come up.
    std::vector<double> choices;
    for (const auto& [cards, count] : counts) {
        EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 3u);
        EXPECT_TRUE(std::all_of(cards.begin(), cards.end(), [](int card) { return card >= 0 && card < 6; }));
        choices.push_back(count);
    }
    // A choice never drawn counts as 0.
    choices.resize(120, 0);
    const double statistic = chiSquare(choices, draws / 120.0);
    EXPECT_GT(chiSquareTail(statistic, 119), 1e-6) << "chi-square " << statistic;
}

// The pairs below seat 1 and the deals of two more seats both below, as a
// plain count over the pairs judged one by one finds them: beside whole
// flops, and with four cards taken by seats 2 and 3 (apart, and pairs
// below seat 1 themselves).
TEST(HeadsUp, PairsBelowSeatOneAsAPlainCountFindsThem) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"DA", "S6"}, {"C2", "D7", "SK"}},
        {{"DA", "S6"}, {"H10", "HJ", "HQ"}},
        {{"CA", "DA"}, {"D4", "C5", "H6"}},
        {{"C2", "D3"}, {"S2", "H3", "C9"}},
    };
    for (const auto& [seat, flopCodes] : cases) {
        const std::vector<int> hole = cardsOf(seat);
        exact::CardMask flop = 0;
        for (const int card : cardsOf(flopCodes)) flop |= exact::cardBit(card);
        const exact::PairsBelow pairs(hole[0], hole[1], flop);
        const int mine = exact::pointOrder(exact::judge(flop | exact::cardBit(hole[0]) | exact::cardBit(hole[1])),
                                           hole[0] % 13 + 2, hole[1] % 13 + 2);
        std::vector<std::pair<int, int>> below;
        ASSERT_EQ(pairs.left.size(), 47U);
        for (std::size_t i = 0; i < pairs.left.size(); ++i) {
            for (std::size_t j = i + 1; j < pairs.left.size(); ++j) {
                const int a = pairs.left[i];
                const int b = pairs.left[j];
                const bool lower = exact::pointOrder(exact::judge(flop | exact::cardBit(a) | exact::cardBit(b)),
                                                     a % 13 + 2, b % 13 + 2) < mine;
                EXPECT_EQ(pairs.below(a, b), lower) << flopCodes[0] << " " << a << " " << b;
                if (lower) below.emplace_back(a, b);
            }
        }
        EXPECT_EQ(pairs.count, static_cast<std::int64_t>(below.size()));
        const auto plainTwoBelow = [&](const std::set<int>& gone) {
            std::int64_t deals = 0;
            const auto free = [&](const std::pair<int, int>& p) {
                return gone.count(p.first) == 0 && gone.count(p.second) == 0;
            };
            for (const auto& p : below) {
                for (const auto& q : below) {
                    const bool apart =
                        p.first != q.first && p.first != q.second && p.second != q.first && p.second != q.second;
                    deals += apart && free(p) && free(q) ? 1 : 0;
                }
            }
            return deals;
        };
        EXPECT_EQ(pairs.twoBelow(), plainTwoBelow({})) << flopCodes[0];
        std::vector<std::array<int, 4>> taken = {
            {pairs.left[0], pairs.left[10], pairs.left[20], pairs.left[30]},
            {pairs.left[46], pairs.left[45], pairs.left[1], pairs.left[2]},
        };
        ASSERT_GE(below.size(), 2U);
        taken.push_back({below.front().first, below.front().second, below.back().first, below.back().second});
        for (const auto& cards : taken) {
            if (std::set<int>(cards.begin(), cards.end()).size() < 4) continue;
            EXPECT_EQ(pairs.twoBelowWithout(cards), plainTwoBelow({cards.begin(), cards.end()})) << flopCodes[0];
        }
    }
}

}  // namespace
