// One start class against a random hand over every full board, alone: the
// counts the table of all 169 classes holds for it (the long tests check
// the whole table against this and against the published equities), for
// a suited class, an offsuit one and a pair in either game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exact/walks/OneClass.hpp"

namespace {

using exact::RuleSet;

TEST(OneClass, TheCountsOfTheTableOfAllClasses) {
    struct Case {
        RuleSet game;
        std::string name;
        std::int64_t pairs;
        std::int64_t wins;
        std::int64_t ties;
    };
    const Case cases[] = {
        {RuleSet::These, "AKs", 4, 5671951848, 55439088},       {RuleSet::These, "T9o", 12, 14308108920, 612600264},
        {RuleSet::These, "22", 6, 6223098936, 9827328},         {RuleSet::Standard, "AKs", 4, 5556016860, 138443904},
        {RuleSet::Standard, "T9o", 12, 12539043384, 863852532}, {RuleSet::Standard, "22", 6, 6215338932, 238832040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.game == RuleSet::Standard ? " standard" : " these"));
        const exact::internal::StartCounts counts = exact::internal::oneClassAgainstAny(c.game, c.name);
        // Each pair of the class, every board of the 50 cards left, every
        // pair of the 45 left then.
        EXPECT_EQ(counts.deals, c.pairs * 2118760 * 990);
        EXPECT_EQ(counts.wins, c.wins);
        EXPECT_EQ(counts.ties, c.ties);
    }
}

}  // namespace
