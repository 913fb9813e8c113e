#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExactCheck.hpp"
#include "Numbers.hpp"
#include "StatisticsRun.hpp"

namespace {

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

const StatisticsProgram twinodds{
    "twinodds",
    nullptr,
    {"1000 trials until a pair", "1000 trials until a pair of J, Q, K or A", "1000 trials until a pair of aces"}};

// Every check of the one run: the console's lines are all it prints.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(twinodds, run.process);
    ASSERT_FALSE(run.process.out.empty());
    EXPECT_EQ(run.process.out.back(), '\n');
    ASSERT_EQ(run.lines.size(), 5u) << run.process.out;
    checkForms(run.lines);
    checkDifference(run.lines);
    expectExactValues("twinodds", run.process.out);
}

}  // namespace

TEST(Twinodds, OneRunShowsItsProgressAndPrintsFiveLinesWithinTheBoundOfTheExactValues) {
    checkRun(runStatistics(twinodds));
}
