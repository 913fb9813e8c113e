#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Numbers.hpp"
#include "ProgramRuns.hpp"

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

class Twinodds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { result = new ProcessResult(runProgram(programPath("twinodds"), "")); }
    static void TearDownTestSuite() { delete result; }
    static ProcessResult* result;
};
ProcessResult* Twinodds::result = nullptr;

}  // namespace

TEST_F(Twinodds, PrintsFiveLinesInTheirForms) {
    ASSERT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->err, "");
    ASSERT_FALSE(result->out.empty());
    EXPECT_EQ(result->out.back(), '\n');
    const auto lines = splitLines(result->out);
    ASSERT_EQ(lines.size(), 5u) << result->out;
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

TEST_F(Twinodds, DifferenceLineIsTheDifferenceOfTheTwoValuesAboveIt) {
    const auto lines = splitLines(result->out);
    ASSERT_EQ(lines.size(), 5u);
    const double anyPair = std::stod(lines[1]);
    const double highPair = std::stod(lines[2]);
    const double difference = std::stod(lines[3]);
    // Each printed value carries six significant digits.
    EXPECT_NEAR(difference, anyPair - highPair, 2e-4);
}

TEST_F(Twinodds, ValuesAgreeWithTheExactChancesWithinSamplingError) {
    const auto lines = splitLines(result->out);
    ASSERT_EQ(lines.size(), 5u);
    // A pair of any value: 3 of the 51 cards left pair the first one; a pair
    // of J, Q, K or A: 4 * 6 of the 1326 two-card hands; aces: 6 of 1326.
    const std::pair<int, double> batches[] = {{1, 3.0 / 51}, {2, 24.0 / 1326}, {4, 6.0 / 1326}};
    for (const auto& [line, chance] : batches) {
        const auto expected = expectedBatch(chance, 1000);
        EXPECT_NEAR(std::stod(lines[line]), expected.mean, 6 * expected.deviation) << lines[line];
    }
}
