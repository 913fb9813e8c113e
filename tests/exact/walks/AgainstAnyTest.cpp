// Every pair against a random hand over one set of community cards, against
// a plain count of every deal: pair by pair, by kind of pair and by class.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Card.hpp"
#include "exact/walks/AgainstAny.hpp"

namespace {

using exact::CardMask;

CardMask cardsOf(const std::string& codes) {
    CardMask cards = 0;
    std::istringstream list(codes);
    for (std::string code; std::getline(list, code, ',');) cards |= exact::cardBit(exact::cardIndex(Card(code)));
    return cards;
}

// Each pair of the cards left against each disjoint pair, one at a time.
exact::internal::PairOdds plainCount(exact::RuleSet game, CardMask community, CardMask dead) {
    exact::internal::PairOdds odds;
    const auto open = [&](int card) { return ((community | dead) & exact::cardBit(card)) == 0; };
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            if (!open(a) || !open(b)) continue;
            const auto pair = static_cast<std::size_t>(exact::internal::pairIndex(a, b));
            const auto mine = exact::seatValue(game, community, a, b);
            for (int c = 0; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    if (!open(c) || !open(d) || c == a || c == b || d == a || d == b) continue;
                    const auto theirs = exact::seatValue(game, community, c, d);
                    odds.deals[pair] += 1;
                    odds.wins[pair] += mine > theirs ? 1 : 0;
                    odds.ties[pair] += mine == theirs ? 1 : 0;
                }
            }
        }
    }
    return odds;
}

struct Case {
    const char* community;
    const char* dead;
};
// No kind of three; a kind of three, four and five on the board; four of
// a number; flops with and without a kind of three; a paired board; dead
// cards.
const Case cases[] = {
    {"CA,D7,S7,H2,C9", ""},         {"CA,CK,C4,D4,S9", ""},          {"S2,S3,S4,S5,HA", ""}, {"S2,S7,S9,SK,D4", ""},
    {"H10,HJ,HQ,HK,HA", ""},        {"C8,D8,S8,H8,C3", ""},          {"D9,D10,D2", ""},      {"C2,D7,HK", ""},
    {"C8,D8,S8,H3,C3", "DA,SA,HK"}, {"CQ,C7,C2,DJ,S10", "C3,C4,DK"},
};
const exact::RuleSet games[] = {exact::RuleSet::Standard, exact::RuleSet::These};

TEST(AgainstAny, EveryPairOnOneBoardAsAPlainCountFindsIt) {
    for (const exact::RuleSet game : games) {
        for (const Case& c : cases) {
            const CardMask community = cardsOf(c.community);
            const CardMask dead = *c.dead == '\0' ? 0 : cardsOf(c.dead);
            exact::internal::PairOdds swept;
            exact::internal::PairSweep sweep;
            exact::internal::addCommunity(game, community, dead, 1, sweep, swept);
            const exact::internal::PairOdds plain = plainCount(game, community, dead);
            EXPECT_EQ(swept.deals, plain.deals) << c.community;
            EXPECT_EQ(swept.wins, plain.wins) << c.community;
            EXPECT_EQ(swept.ties, plain.ties) << c.community;
        }
    }
}

// The kinds of pair: every pair left in one of them, all its pairs of one
// value, and the kinds in order of value.
TEST(AgainstAny, TheKindsOfPairHoldEveryPairInOrderOfValue) {
    for (const exact::RuleSet game : games) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.community);
            const CardMask community = cardsOf(c.community);
            const CardMask used = community | (*c.dead == '\0' ? 0 : cardsOf(c.dead));
            exact::internal::KindSweep kinds;
            kinds.sweep(game, community, used & ~community);
            const auto count = static_cast<std::size_t>(kinds.end() - kinds.begin());
            std::vector<int> pairs(count, 0);
            std::vector<std::int64_t> values(count, -1);
            for (int a = 0; a < 52; ++a) {
                for (int b = a + 1; b < 52; ++b) {
                    const bool left = ((used & (exact::cardBit(a) | exact::cardBit(b))) == 0);
                    ASSERT_EQ(kinds.classOf(a) >= 0 && kinds.classOf(b) >= 0, left);
                    if (!left) continue;
                    const int kind = kinds.kindOf(kinds.classOf(a), kinds.classOf(b));
                    ASSERT_GE(kind, 0);
                    const auto at = static_cast<std::size_t>(kind);
                    const std::int64_t value = exact::seatValue(game, community, a, b);
                    if (values[at] >= 0) {
                        EXPECT_EQ(values[at], value) << a << " " << b;
                    }
                    values[at] = value;
                    ++pairs[at];
                }
            }
            for (std::size_t k = 0; k < count; ++k) {
                EXPECT_EQ(kinds.begin()[k].pairs, pairs[k]) << k;
                if (k > 0) {
                    EXPECT_LE(values[k - 1], values[k]) << k;
                }
            }
        }
    }
}

// The counts per start class, the suited and offsuit pairs of one kind of
// pair told apart, as the pair-by-pair counts summed by class.
TEST(AgainstAny, TheCountsPerClassAsThePairsOfEachClass) {
    for (const exact::RuleSet game : games) {
        for (const Case& c : cases) {
            if (*c.dead != '\0') continue;
            SCOPED_TRACE(c.community);
            const CardMask community = cardsOf(c.community);
            exact::internal::PairSweep sweep;
            exact::internal::PairOdds odds;
            exact::internal::addCommunity(game, community, 0, 3, sweep, odds);
            exact::internal::ClassCounts expected;
            for (int a = 0; a < 52; ++a) {
                for (int b = a + 1; b < 52; ++b) {
                    const int x = a % 13;
                    const int y = b % 13;
                    const auto at = static_cast<std::size_t>(
                        exact::internal::startClass(std::max(x, y), std::min(x, y), a / 13 == b / 13));
                    const auto pair = static_cast<std::size_t>(exact::internal::pairIndex(a, b));
                    expected.deals[at] += odds.deals[pair];
                    expected.wins[at] += odds.wins[pair];
                    expected.ties[at] += odds.ties[pair];
                }
            }
            // The orders of the pairs of numbers made on the board's
            // numbers, and those made ahead for every set of numbers.
            exact::internal::NumberOrders every;
            every.addEvery(game, std::popcount(community));
            ASSERT_NE(every.find(game, community), nullptr);
            for (const exact::internal::NumberOrders* orders :
                 {static_cast<exact::internal::NumberOrders*>(nullptr), &every}) {
                exact::internal::ClassCounts counts;
                exact::internal::addCommunity(game, community, 3, sweep, counts, orders);
                EXPECT_EQ(counts.deals, expected.deals);
                EXPECT_EQ(counts.wins, expected.wins);
                EXPECT_EQ(counts.ties, expected.ties);
            }
        }
    }
}

// The sets of community cards made lane by lane: the sets forEachCommunity
// visits, each once with the same weight, together every set of cards.
TEST(AgainstAny, TheSetsMadeLaneByLaneAreThoseOfEachFirstCard) {
    for (const int cards : {1, 3, 5}) {
        SCOPED_TRACE(cards);
        std::map<CardMask, std::int64_t> expected;
        for (int first = 0; first < 52; ++first) {
            exact::internal::forEachCommunity(cards, first,
                                              [&](CardMask set, std::int64_t weight) { expected[set] = weight; });
        }
        std::map<CardMask, std::int64_t> made;
        std::int64_t sets = 0;
        exact::internal::forEveryCommunitySet(cards, [&](CardMask set, std::int64_t weight) {
            EXPECT_EQ(made.count(set), 0u);
            made[set] = weight;
            sets += weight;
        });
        EXPECT_EQ(made, expected);
        EXPECT_EQ(sets, static_cast<std::int64_t>(exact::choose(52, cards)));
    }
}

}  // namespace
