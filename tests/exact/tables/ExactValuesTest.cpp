// twinodds' exact values from its closed forms: the chance of a qualifying
// pair, and the mean of 100 / deals for deals geometric with that chance;
// duoworth's Correct from the binomial law.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "Binomial.hpp"
#include "Deck.hpp"
#include "exact/tables/ExactStarts.hpp"
#include "exact/tables/ExactValues.hpp"
#include "lib/PairChance.hpp"

using namespace lib;

namespace {

TEST(ExactValues, TwinoddsPairChancesAreTheClosedForms) {
    EXPECT_DOUBLE_EQ(exact::pairChance(2), 1.0 / 17);
    EXPECT_DOUBLE_EQ(exact::pairChance(11), 24.0 / 1326);
    EXPECT_DOUBLE_EQ(exact::pairChance(14), 6.0 / 1326);
}

// twinodds' own test of a pair, on every two cards of the deck, is the
// test by numbers the chances are counted with.
TEST(ExactValues, TwinoddsPairsAreThoseOfItsOwnTest) {
    struct Threshold {
        double score;
        int leastNumber;
    };
    for (const Threshold threshold :
         {Threshold{anyPairThreshold, 2}, Threshold{highPairThreshold, 11}, Threshold{acePairThreshold, 14}}) {
        for (int a = 0; a < 52; ++a) {
            for (int b = 0; b < 52; ++b) {
                const Card first = exact::cardOf(a);
                const Card second = exact::cardOf(b);
                if (a == b) continue;
                EXPECT_EQ(isPairAtLeast(first, second, threshold.score),
                          first.number == second.number && first.number >= threshold.leastNumber)
                    << first.code << "," << second.code;
            }
        }
    }
}

TEST(ExactValues, TwinoddsBatchMeansAreTheGeometricMeanOfItsReciprocal) {
    // E[1 / deals] = q ln(1 / q) / (1 - q).
    const auto meanOf = [](double q) { return 100 * q * -std::log(q) / (1 - q); };
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[0].mean, meanOf(1.0 / 17), 1e-9);
    EXPECT_NEAR(lines[1].mean, meanOf(24.0 / 1326), 1e-9);
    EXPECT_NEAR(lines[2].mean, lines[0].mean - lines[1].mean, 1e-12);
    EXPECT_NEAR(lines[3].mean, meanOf(6.0 / 1326), 1e-9);
    // The difference of two independent batches spreads by both.
    EXPECT_NEAR(lines[2].sd * lines[2].sd, lines[0].sd * lines[0].sd + lines[1].sd * lines[1].sd, 1e-12);
    EXPECT_EQ(lines[0].label, "% chance of getting a random pair.");
}

// duoworth counts a start correct when both its cards are 7 or higher and
// it wins above 50 % of its 999 counted deals, that is 500 of them or more.
// The exact Correct is the sum of those chances, each summed here from the
// binomial law term by term.
TEST(ExactValues, DuoworthCorrectCountsTheStartsOfTwoCardsSevenOrHigher) {
    const std::vector<Card> cards = Deck("", false).cards;
    double expected = 0;
    int high = 0;
    for (const Card& first : cards) {
        for (const Card& second : cards) {
            if (first.code == second.code || first.number < 7 || second.number < 7) continue;
            ++high;
            const double p = exact::startExpectation(first, second).winChance;
            for (int wins = 500; wins <= 999; ++wins) {
                expected += binomialTerm(999, p, wins);
            }
        }
    }
    EXPECT_EQ(high, 32 * 31);  // the 32 cards from 7 to A, in both orders
    const exact::ExactLine& correct = exact::exactValues("duoworth")[1].lines[1];
    EXPECT_EQ(correct.label, "Correct");
    EXPECT_NEAR(correct.mean, expected, 1e-6);
    // As the README gives it.
    std::ostringstream shown;
    shown << correct.mean;
    EXPECT_EQ(shown.str(), "862.683");
}

TEST(ExactValues, OnlyTheSixStatisticsProgramsHaveValues) {
    EXPECT_EQ(exact::statisticsPrograms().size(), 6u);
    EXPECT_TRUE(exact::exactValues("main").empty());
    EXPECT_TRUE(exact::exactValues("startchart").empty());
}

}  // namespace
