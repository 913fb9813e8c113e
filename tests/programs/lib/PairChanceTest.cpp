#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Cards.hpp"
#include "lib/PairChance.hpp"

using namespace lib;

TEST(PairChance, PairCountsWhenItsScoreReachesTheThreshold) {
    struct Case {
        const char* first;
        const char* second;
        double threshold;
        bool counts;
    };
    const Case cases[] = {
        {"SJ", "HJ", 0.11, true},
        {"CQ", "DQ", 0.11, true},
        {"HA", "CA", 0.11, true},
        {"D10", "S10", 0.11, false},
        {"C2", "D2", 0.11, false},
        {"DA", "HA", 0.14, true},
        {"CK", "SK", 0.14, false},
        {"C2", "H2", 0, true},
        {"S10", "C10", 0, true},
        // No pair never counts, however high its cards.
        {"SA", "HK", 0, false},
        {"HK", "SA", 0, false},
        {"CJ", "CQ", 0.11, false},
        {"SA", "SK", 0.14, false},
        {"S2", "SA", 0, false},
    };
    for (const auto& [first, second, threshold, counts] : cases) {
        EXPECT_EQ(isPairAtLeast(Card(first), Card(second), threshold), counts)
            << first << "," << second << " at " << threshold;
    }
}

// The three batches of twinodds: any pair, a pair of J, Q, K or A, aces.
TEST(PairChance, EachBatchTakesItsPairsOfEveryValue) {
    for (const auto& value : valueTexts) {
        SCOPED_TRACE(value);
        const Card first("C" + value);
        const Card second("H" + value);
        EXPECT_TRUE(isPairAtLeast(first, second, anyPairThreshold));
        EXPECT_EQ(isPairAtLeast(first, second, highPairThreshold), numberOf(value) >= 11);
        EXPECT_EQ(isPairAtLeast(first, second, acePairThreshold), value == "A");
    }
}

// A batch runs exactly `count` trials: a batch of one is one trial's value,
// 100 divided by a whole number of deals. A batch of two or more would only
// rarely give such a value, so twenty batches find any other count.
TEST(PairChance, BatchOfOneIsOneTrial) {
    for (const double threshold : {anyPairThreshold, highPairThreshold}) {
        for (int batch = 0; batch < 20; ++batch) {
            const double percentage = getPairBatchPercentage(1, threshold);
            const double deals = std::round(100 / percentage);
            EXPECT_GE(deals, 1);
            EXPECT_DOUBLE_EQ(percentage, 100 / deals) << "threshold " << threshold;
        }
    }
}
