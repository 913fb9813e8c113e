#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Numbers.hpp"
#include "StatisticsRun.hpp"

namespace {

// Mean and standard deviation of 100 / N over `trials` trials, N the number
// of deals until the first success when each deal succeeds with chance p.
struct Expected {
    double mean;
    double deviation;
};

Expected expectedBatch(double p, int trials) {
    const double q = 1 - p;
    // E[1/N] = -p ln p / q; E[1/N^2] = p / q * Li2(q).
    double dilogarithm = 0;
    double power = 1;
    for (int k = 1; k < 200000; ++k) {
        power *= q;
        dilogarithm += power / (static_cast<double>(k) * k);
    }
    const double mean = -p * std::log(p) / q;
    const double variance = p / q * dilogarithm - mean * mean;
    return {100 * mean, 100 * std::sqrt(variance / trials)};
}

// The five lines, each number followed by its fixed text.
void checkForms(const std::vector<std::string>& lines) {
    EXPECT_EQ(lines[0], "Receiving pair as first hand statistics.");
    const std::string texts[] = {"% chance of getting a random pair.", "% chance of getting a (J,Q,K,A) pair.",
                                 "% difference.", "% chance of getting an Ace pair (or any specific pair)"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& line = lines[i + 1];
        const std::size_t numberSize = line.size() - std::min(line.size(), texts[i].size());
        EXPECT_EQ(line.substr(numberSize), texts[i]) << line;
        EXPECT_TRUE(printedDouble(line.substr(0, numberSize))) << line;
    }
}

// The difference line is the difference of the two values above it.
void checkDifference(const std::vector<std::string>& lines) {
    const double anyPair = std::stod(lines[1]);
    const double highPair = std::stod(lines[2]);
    const double difference = std::stod(lines[3]);
    // Each printed value carries six significant digits.
    EXPECT_NEAR(difference, anyPair - highPair, 2e-4);
}

// The values agree with the exact chances within sampling error.
void checkValues(const std::vector<std::string>& lines) {
    // A pair of any value: 3 of the 51 cards left pair the first one; a pair
    // of J, Q, K or A: 4 * 6 of the 1326 two-card hands; aces: 6 of 1326.
    const std::pair<int, double> batches[] = {{1, 3.0 / 51}, {2, 24.0 / 1326}, {4, 6.0 / 1326}};
    for (const auto& [line, chance] : batches) {
        const auto expected = expectedBatch(chance, 1000);
        EXPECT_NEAR(std::stod(lines[static_cast<std::size_t>(line)]), expected.mean, 6 * expected.deviation)
            << lines[static_cast<std::size_t>(line)];
    }
}

const StatisticsProgram twinodds{
    "twinodds",
    nullptr,
    {"1000 trials until a pair", "1000 trials until a pair of J, Q, K or A", "1000 trials until a pair of aces"}};

// Every check of the one run.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(twinodds, run.process);
    ASSERT_FALSE(run.process.out.empty());
    EXPECT_EQ(run.process.out.back(), '\n');
    ASSERT_EQ(run.lines.size(), 5u) << run.process.out;
    checkForms(run.lines);
    checkDifference(run.lines);
    checkValues(run.lines);
}

}  // namespace

TEST(Twinodds, OneRunShowsItsProgressAndPrintsFiveLinesNearTheExactChances) { checkRun(runStatistics(twinodds)); }
