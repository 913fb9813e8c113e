#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExactCheck.hpp"
#include "Numbers.hpp"
#include "StatisticsLines.hpp"
#include "StatisticsRun.hpp"

namespace {

// Checks every console line: the 676 start lines in their fixed order, then
// the summary.
StartListing checkConsole(const std::vector<std::string>& lines) {
    EXPECT_EQ(lines.size(), 677u);
    auto listing = checkStartListing(lines, false);
    std::vector<std::string> cardLists;
    for (const auto& start : listing.starts) cardLists.push_back(start.cardList());
    EXPECT_EQ(cardLists, clubOrSpadeStarts());
    EXPECT_EQ(listing.summary ? listing.summary->combinations : -1, 676);
    return listing;
}

const StatisticsProgram duotally{"duotally", "duotally.txt", {"676 starts, 1000 flop deals each"}};

// Every check of the one run: every start in fixed order, then the average
// of their win shares; the same lines in the file, every number within the
// bound of its exact value.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(duotally, run.process);
    const auto listing = checkConsole(run.lines);
    std::vector<double> percentages;
    for (const auto& start : listing.starts) percentages.push_back(start.winPercentage);
    ASSERT_EQ(percentages.size(), 676u);
    ASSERT_TRUE(listing.summary);
    EXPECT_NEAR(listing.summary->average, mean(percentages), 1e-4);
    EXPECT_EQ(run.file, run.process.out);
    expectExactValues("duotally", run.file);
}

TEST(Duotally, OneRunShowsItsProgressPrintsEveryStartInFixedOrderAndWritesTheFile) {
    checkRun(runStatistics(duotally));
}

}  // namespace
