#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr StatisticsProgram duotally{"duotally", "duotally.txt"};
class Duotally : public StatisticsProgramTest<duotally> {};

TEST_F(Duotally, PrintsEveryStartInFixedOrderThenTheAverage) {
    const auto& run = *run_;
    expectCleanExit(run.process);
    const auto listing = checkConsole(run.lines);

    std::vector<double> percentages;
    for (const auto& start : listing.starts) percentages.push_back(start.winPercentage);
    ASSERT_EQ(percentages.size(), 676u);
    ASSERT_TRUE(listing.summary);
    EXPECT_NEAR(listing.summary->average, mean(percentages), 1e-4);
}

TEST_F(Duotally, WritesTheConsoleLinesToTheFile) { EXPECT_EQ(run_->file, run_->process.out); }

TEST(DuotallyUnwritableFile, ReportsOnStandardErrorAndFails) {
    const auto run = runWithUnwritableFile(duotally, FilePlace::Directory);
    EXPECT_EQ(checkConsole(run.lines).starts.size(), 676u);
}

}  // namespace
