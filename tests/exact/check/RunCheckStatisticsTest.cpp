// The check's statistics against computations of their own: the count laws
// against their terms enumerated outcome by outcome, the two-sided chances
// and Bernstein's reach against closed forms, and twinodds' spread against
// the closed form of the geometric law's reciprocal.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Binomial.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/ExactValues.hpp"

namespace {

TEST(RunCheckStatistics, YesCountsAreTheirOutcomesEnumerated) {
    const std::vector<double> chances = {0.1, 0.9, 0.5, 0.33, 0.02, 0.77, 0.6, 0.45, 0.999, 0.25};
    std::vector<double> law(chances.size() + 1);
    for (unsigned outcome = 0; outcome < (1u << chances.size()); ++outcome) {
        double chance = 1;
        int yes = 0;
        for (std::size_t i = 0; i < chances.size(); ++i) {
            const bool up = (outcome >> i & 1u) != 0;
            chance *= up ? chances[i] : 1 - chances[i];
            yes += up ? 1 : 0;
        }
        law[static_cast<std::size_t>(yes)] += chance;
    }
    const exact::CountLaw counted = exact::yesCount(chances);
    double below = 0;
    double mean = 0;
    double variance = 0;
    for (std::size_t k = 0; k < law.size(); ++k) {
        below += law[k];
        EXPECT_NEAR(counted.atMost(static_cast<long>(k)), below, 1e-12) << k;
        EXPECT_NEAR(counted.atLeast(static_cast<long>(k)), 1 - below + law[k], 1e-12) << k;
    }
    for (const double p : chances) {
        mean += p;
        variance += p * (1 - p);
    }
    EXPECT_NEAR(counted.mean(), mean, 1e-12);
    EXPECT_NEAR(counted.variance(), variance, 1e-12);
    // Equal chances: the binomial law, far into its tail.
    const exact::CountLaw even = exact::yesCount(std::vector<double>(999, 0.5));
    EXPECT_NEAR(even.atLeast(900) / exact::binomialAtLeast(999, 0.5, 900), 1, 1e-6);
    EXPECT_NEAR(even.atMost(400), exact::binomialAtMost(999, 0.5, 400), 1e-15);
}

TEST(RunCheckStatistics, OneOrTwoCountsAreTheirDealsEnumerated) {
    // Four deals, each giving 0, 1 or 2 hands: all 81 outcomes.
    const double one = 0.3;
    const double both = 0.15;
    const double chance[3] = {1 - one - both, one, both};
    std::vector<double> law(9);
    for (int outcome = 0; outcome < 81; ++outcome) {
        double p = 1;
        int hands = 0;
        for (int deal = 0, rest = outcome; deal < 4; ++deal, rest /= 3) {
            p *= chance[rest % 3];
            hands += rest % 3;
        }
        law[static_cast<std::size_t>(hands)] += p;
    }
    const exact::CountLaw counted = exact::oneOrTwoCount(4, one, both);
    double above = 0;
    for (std::size_t k = law.size(); k-- > 0;) {
        above += law[k];
        EXPECT_NEAR(counted.atLeast(static_cast<long>(k)), above, 1e-12) << k;
    }
    // 100000 deals: the mean and variance of the sum, n (one + 2 both) and
    // n (one + 4 both - (one + 2 both)^2).
    const int n = 100000;
    const exact::CountLaw large = exact::oneOrTwoCount(n, 0.02, 0.003);
    EXPECT_NEAR(large.mean(), n * (0.02 + 2 * 0.003), 1e-6);
    EXPECT_NEAR(large.variance(), n * (0.02 + 4 * 0.003 - 0.026 * 0.026), 1e-5);
    EXPECT_NEAR(large.atLeast(0) + large.atMost(-1), 1, 1e-12);
}

exact::ExactLine binomialLine(int trials, double chance) {
    exact::Spread spread;
    spread.law = exact::Spread::Law::Binomial;
    spread.trials = trials;
    spread.chance = chance;
    spread.perCount = 100.0 / trials;
    return {"line", 100 * chance, 100 * std::sqrt(chance * (1 - chance) / trials), spread};
}

TEST(RunCheckStatistics, ChancesAreTwoSided) {
    // Ten of ten even tosses, or none: 2 / 1024; five: 1 (doubled past 1).
    const exact::ExactLine tosses = binomialLine(10, 0.5);
    EXPECT_NEAR(exact::countChance(tosses, 10, false), 2.0 / 1024, 1e-15);
    EXPECT_NEAR(exact::countChance(tosses, 0, false), 2.0 / 1024, 1e-15);
    EXPECT_NEAR(exact::countChance(tosses, 9, false), 22.0 / 1024, 1e-15);
    EXPECT_EQ(exact::countChance(tosses, 5, false), 1);
    // A start printed because above 50: below, only among the counts above
    // 50; above, as for any count. 500 of 999 is the least printed.
    const exact::ExactLine start = binomialLine(999, 0.48);
    double printable = 0;
    for (int k = 500; k <= 999; ++k) printable += binomialTerm(999, 0.48, k);
    EXPECT_NEAR(exact::countChance(start, 500, true), 2 * std::min(printable, binomialTerm(999, 0.48, 500) / printable),
                1e-9);
    const exact::ExactLine even = binomialLine(999, 0.5);
    double evenPrintable = 0;
    for (int k = 500; k <= 999; ++k) evenPrintable += binomialTerm(999, 0.5, k);
    EXPECT_NEAR(exact::countChance(even, 501, true),
                2 * (binomialTerm(999, 0.5, 500) + binomialTerm(999, 0.5, 501)) / evenPrintable, 1e-9);
    EXPECT_NEAR(exact::countChance(start, 560, true) / (2 * exact::binomialAtLeast(999, 0.48, 560)), 1, 1e-9);
    EXPECT_EQ(exact::countChance(start, 499, true), 0);
}

TEST(RunCheckStatistics, BernsteinsBoundIsTwoSidedAndItsReachItsClosedForm) {
    for (const double t : {0.5, 2.0, 6.0}) {
        EXPECT_DOUBLE_EQ(exact::boundedSumTail(1, 0, t), std::min(1.0, 2 * std::exp(-t * t / 2)));
        EXPECT_DOUBLE_EQ(exact::boundedSumTail(2, 0.3, t), std::min(1.0, 2 * std::exp(-t * t / (2 * (2 + 0.1 * t)))));
    }
    for (const double chance : {1e-2, 1e-9}) {
        const double reach = exact::boundedSumReach(0.04, 0.01, chance);
        EXPECT_NEAR(exact::boundedSumTail(0.04, 0.01, reach), chance, chance * 1e-9);
    }
}

// Li2(x), the dilogarithm, by its series (for small x).
double dilogarithm(double x) {
    double sum = 0;
    double power = 1;
    for (int k = 1; k < 200; ++k) sum += (power *= x) / (k * static_cast<double>(k));
    return sum;
}

TEST(RunCheckStatistics, TwinoddsSpreadIsTheGeometricReciprocalsClosedForm) {
    // A trial is 100 / G, G geometric with chance q: E[1/G] = q / (1 - q) *
    // -ln q, E[1/G^2] = q / (1 - q) * Li2(1 - q), with Li2(1 - q) = pi^2 / 6
    // - ln q ln(1 - q) - Li2(q). A line is the mean of 1000 trials.
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    // Of the 1326 two-card hands, 78 are pairs, 24 of J, Q, K or A, 6 of aces.
    const double chances[] = {78.0 / 1326, 24.0 / 1326, 6.0 / 1326};
    const std::size_t rows[] = {0, 1, 3};
    double variances[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double q = chances[i];
        const double first = q / (1 - q) * -std::log(q);
        const double second =
            q / (1 - q) * (std::numbers::pi * std::numbers::pi / 6 - std::log(q) * std::log1p(-q) - dilogarithm(q));
        variances[i] = 100 * 100 * (second - first * first) / 1000;
        const exact::ExactLine& line = lines[rows[i]];
        EXPECT_NEAR(line.mean, 100 * first, 1e-9 * line.mean) << line.label;
        EXPECT_NEAR(line.sd, std::sqrt(variances[i]), 1e-9 * line.sd) << line.label;
    }
    // The difference: of two independent batches.
    EXPECT_NEAR(lines[2].sd, std::sqrt(variances[0] + variances[1]), 1e-9 * lines[2].sd);
}

}  // namespace
