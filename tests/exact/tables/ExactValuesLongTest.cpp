// The full enumerations against closed forms and against a start counted
// deal by deal; the values of every program against what their sums must be.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>

#include "exact/tables/ExactStarts.hpp"
#include "exact/tables/ExactValues.hpp"
#include "exact/walks/Enumerations.hpp"

namespace {

std::int64_t total(const std::array<std::int64_t, exact::rankCount + 1>& counts) {
    std::int64_t sum = 0;
    for (const auto count : counts) sum += count;
    return sum;
}

TEST(ExactValuesLong, FiveCardCountsFromTheFlops) {
    const std::map<std::string, std::int64_t> fiveCardHands = {
        {"RoyalFlush", 4},  {"StraightFlush", 32},   {"FourOfAKind", 624}, {"FullHouse", 3744},  {"Flush", 5112},
        {"Straight", 9180}, {"ThreeOfAKind", 54912}, {"TwoPair", 123552},  {"OnePair", 1098240}, {"HighCard", 1303560},
    };
    const exact::PairTally& flops = exact::internal::flopCounts().tally;
    for (int rank = 1; rank <= exact::rankCount; ++rank) {
        // Each hand is a flop and a pair in C(5, 2) = 10 ways.
        EXPECT_EQ(flops.pairs[static_cast<std::size_t>(rank)],
                  10 * fiveCardHands.at(std::string(exact::rankName(rank))));
    }
    EXPECT_EQ(flops.bothAtMost[exact::rankCount], std::int64_t{22100} * 1176 * 1081);
}

TEST(ExactValuesLong, SevenCardHighCardIsItsClosedForm) {
    // Seven different numbers without five in a row (the ace high only),
    // times the ways to give them kinds without exactly five of one kind:
    // 4^7 - 4 * C(7, 5) * 3^2 = 15628 (six or seven of a kind are no flush).
    std::int64_t numberSets = 0;
    for (unsigned numbers = 0; numbers < (1u << 13); ++numbers) {
        const unsigned run = numbers & (numbers >> 1) & (numbers >> 2) & (numbers >> 3) & (numbers >> 4);
        numberSets += std::popcount(numbers) == 7 && run == 0 ? 1 : 0;
    }
    const exact::PairTally& boards = exact::internal::boardTally();
    // Each seven-card hand is a board and a pair in C(7, 2) = 21 ways.
    EXPECT_EQ(boards.pairs[exact::HighCard], 21 * numberSets * 15628);
    EXPECT_EQ(total(boards.pairs), std::int64_t{21} * 133784560);
    EXPECT_EQ(boards.bothAtMost[exact::rankCount], std::int64_t{2598960} * 1081 * 990);
}

// One start's win chance counted deal by deal: every flop, every opponent
// pair, points compared as doubles.
TEST(ExactValuesLong, OneStartCountedDealByDeal) {
    const exact::CardMask start =
        exact::cardBit(exact::cardIndex(Card("C7"))) | exact::cardBit(exact::cardIndex(Card("DK")));
    std::int64_t wins = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                const exact::CardMask flop = exact::cardBit(a) | exact::cardBit(b) | exact::cardBit(c);
                if ((flop & start) != 0) continue;
                const double points = exact::pointsOf(exact::judge(flop | start), 7, 13);
                for (int x = 0; x < 52; ++x) {
                    for (int y = x + 1; y < 52; ++y) {
                        const exact::CardMask other = exact::cardBit(x) | exact::cardBit(y);
                        if ((other & (flop | start)) != 0) continue;
                        wins += points > exact::pointsOf(exact::judge(flop | other), x % 13 + 2, y % 13 + 2) ? 1 : 0;
                    }
                }
            }
        }
    }
    const exact::StartExpectation value = exact::startExpectation(Card("C7"), Card("DK"));
    EXPECT_EQ(value.winChance, static_cast<double>(wins) / static_cast<double>(exact::internal::dealsPerStart));
    EXPECT_DOUBLE_EQ(value.mean, 100 * value.winChance);
    EXPECT_DOUBLE_EQ(value.sd, 100 * std::sqrt(value.winChance * (1 - value.winChance) / 999));
}

TEST(ExactValuesLong, StartsAreTheSameInEitherOrderAndUnderAnyKinds) {
    const auto chance = [](const char* a, const char* b) {
        return exact::startExpectation(Card(a), Card(b)).winChance;
    };
    EXPECT_EQ(chance("C7", "DK"), chance("DK", "C7"));
    EXPECT_EQ(chance("C7", "DK"), chance("H7", "SK"));
    EXPECT_EQ(chance("C2", "D2"), chance("S2", "H2"));
    EXPECT_EQ(chance("CA", "CK"), chance("HA", "HK"));
    EXPECT_GT(chance("SA", "HA"), chance("SK", "HK"));
}

TEST(ExactValuesLong, EveryProgramsSharesAndSummariesAddUp) {
    for (const auto& program : {"wintally", "handcensus"}) {
        for (const exact::ExactBlock& block : exact::exactValues(program)) {
            ASSERT_EQ(block.lines.size(), 10u) << program;
            double sum = 0;
            for (const exact::ExactLine& line : block.lines) sum += line.mean;
            EXPECT_NEAR(sum, 100, 1e-9) << program << " " << block.title;
            EXPECT_EQ(block.lines.front().label, "Flush");
            EXPECT_EQ(block.lines.back().label, "TwoPair");
        }
    }
    const auto& duotally = exact::exactValues("duotally");
    ASSERT_EQ(duotally[0].lines.size(), 676u);
    EXPECT_EQ(duotally[0].lines.front().label, "C2,D2");
    EXPECT_EQ(duotally[0].lines[13].label, "C2,H2");
    EXPECT_EQ(duotally[0].lines.back().label, "SA,HA");
    const auto& duoworth = exact::exactValues("duoworth");
    ASSERT_EQ(duoworth[0].lines.size(), 2652u);
    // Each unordered start twice: the average over 2652 ordered starts is
    // the average over all 1326 pairs.
    double pairs = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b)
            pairs += 100 * exact::startExpectation(exact::cardOf(a), exact::cardOf(b)).winChance;
    }
    EXPECT_NEAR(duoworth[1].lines[0].mean, pairs / 1326, 1e-9);
    EXPECT_EQ(duoworth[1].lines[1].label, "Correct");
    EXPECT_EQ(exact::exactValues("duowinners")[1].lines[1].label, "printed starts");
}

}  // namespace
