// The statistics programs' experiments under standard poker: the hands
// counted over every board and flop against the published counts, and
// exactodds' tables run as a user runs them.
#include <gtest/gtest.h>

#include <array>

#include "ExactoddsRun.hpp"
#include "exact/tables/ExactValues.hpp"
#include "exact/tables/StandardValues.hpp"

namespace {

// HighCard 1 to RoyalFlush 10.
const std::array<std::int64_t, 11> sevenCardHands = {0,       23294460, 58627800, 31433400, 6461620, 6180020,
                                                     4047644, 3473184,  224848,   37260,    4324};
const std::array<std::int64_t, 11> fiveCardHands = {0, 1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};

TEST(StandardValuesLong, EveryBoardAndFlopCountsThePublishedHands) {
    // Each seven-card hand is one of 21 pairs beside five cards, each
    // five-card hand one of 10 beside three.
    for (std::size_t rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(exact::internal::standardBoardTally().pairs[rank], 21 * sevenCardHands[rank]) << rank;
        EXPECT_EQ(exact::internal::standardFlopTally().pairs[rank], 10 * fiveCardHands[rank]) << rank;
    }
    // The winner's names: every deal under one name.
    double showdown = 0;
    for (const auto& line : exact::winnerBlock("", exact::internal::standardBoardTally(), 2598960.0 * 1081 * 990).lines)
        showdown += line.mean;
    EXPECT_NEAR(showdown, 100, 1e-9);
}

TEST(StandardValuesLong, HandcensusPrintsTheSevenCardTable) {
    const ProcessResult result = exactodds({"--rules", "standard", "handcensus"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("  seven-card hands of each name, of 133784560\n"
                              "    RoyalFlush          4324\n"
                              "    StraightFlush      37260\n"
                              "    FourOfAKind       224848\n"
                              "    FullHouse        3473184\n"
                              "    Flush            4047644\n"
                              "    Straight         6180020\n"
                              "    ThreeOfAKind     6461620\n"
                              "    TwoPair         31433400\n"
                              "    OnePair         58627800\n"
                              "    HighCard        23294460\n"),
              std::string::npos)
        << result.out;
    // HighCard's share of all hands.
    EXPECT_NE(result.out.find("    HighCard          17.4119"), std::string::npos) << result.out;
}

TEST(StandardValuesLong, EveryStartOnTheFlop) {
    const ProcessResult result = exactodds({"--rules", "standard", "duoworth"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Every start once, and their equities average to a half.
    EXPECT_NE(result.out.find("\n    SA,HA  "), std::string::npos);
    EXPECT_NE(result.out.find("    Combinations 2652: average win "), std::string::npos);
    EXPECT_NE(result.out.find(", average equity 50\n"), std::string::npos) << result.out;
}

}  // namespace
