// The 169 classes against a random hand: the published table, the counts
// the two seats share, and the flop against the enumeration of these rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "exact/tables/ClassTable.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/OneClass.hpp"

namespace {

using exact::RuleSet;

TEST(ClassTableLong, TheClassicTableUnderStandardRules) {
    const auto& classes = exact::classOdds(RuleSet::Standard, 5);
    ASSERT_EQ(classes.size(), 169u);
    // The published equities against a random hand, to two decimals.
    const std::map<std::string, double> published = {{"AA", 85.20},  {"KK", 82.40},  {"AKs", 67.04}, {"AKo", 65.32},
                                                     {"72o", 34.58}, {"32o", 32.30}, {"22", 50.33}};
    for (const auto& [name, equity] : published) {
        const exact::ClassOdds* odds = exact::classNamed(classes, name);
        ASSERT_NE(odds, nullptr) << name;
        EXPECT_NEAR(odds->equity(RuleSet::Standard), equity, 0.006) << name;
    }
}

TEST(ClassTableLong, EveryDealIsCountedAndTheSeatsShareThem) {
    for (const int cards : {3, 5}) {
        const double boards = cards == 5 ? 2118760 : 19600;  // boards from the 50 cards a start leaves
        const auto hands = static_cast<std::int64_t>((50 - cards) * (49 - cards) / 2);
        for (const RuleSet game : {RuleSet::Standard, RuleSet::These}) {
            std::int64_t deals = 0;
            std::int64_t halves = 0;
            int combos = 0;
            for (const exact::ClassOdds& odds : exact::classOdds(game, cards)) {
                EXPECT_EQ(odds.deals, static_cast<std::int64_t>(odds.combos * boards) * hands) << odds.name;
                deals += odds.deals;
                halves += 2 * odds.wins + odds.ties;
                combos += odds.combos;
            }
            // Each deal seen from both hands: what one wins the other loses.
            EXPECT_EQ(combos, 1326);
            EXPECT_EQ(halves, deals) << cards;
        }
    }
}

TEST(ClassTableLong, OneClassAloneAsTheTableHasIt) {
    for (const RuleSet game : {RuleSet::Standard, RuleSet::These}) {
        // Pairs, suited and offsuit classes, with the highest and lowest
        // numbers and with the numbers of a straight.
        for (const char* name : {"AA", "AKs", "T9o", "72o", "22", "55", "32s", "A2o", "KQo", "T9s", "A5s"}) {
            const exact::ClassOdds* table = exact::classNamed(exact::classOdds(game, 5), name);
            const exact::internal::StartCounts alone = exact::internal::oneClassAgainstAny(game, name);
            EXPECT_EQ(alone.deals, table->deals) << name;
            EXPECT_EQ(alone.wins, table->wins) << name;
            EXPECT_EQ(alone.ties, table->ties) << name;
        }
    }
}

TEST(ClassTableLong, TheFlopUnderTheseRulesAsTheEnumerationOfTheRules) {
    const exact::internal::FlopCounts& counts = exact::internal::flopCounts();
    std::map<std::string, std::int64_t> wins;
    for (int a = 0; a < exact::deckSize; ++a) {
        for (int b = a + 1; b < exact::deckSize; ++b)
            wins[exact::classOf(a, b)] += counts.wins[static_cast<std::size_t>(exact::internal::pairIndex(a, b))];
    }
    for (const exact::ClassOdds& odds : exact::classOdds(RuleSet::These, 3)) {
        EXPECT_EQ(odds.wins, wins[odds.name]) << odds.name;
        EXPECT_EQ(odds.deals, odds.combos * exact::internal::dealsPerStart) << odds.name;
    }
}

}  // namespace
