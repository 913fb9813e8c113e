#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ExactCheck.hpp"
#include "StatisticsLines.hpp"
#include "StatisticsRun.hpp"

namespace {

constexpr int deals = 100000;

// Checks the console output of handcensus and returns the share of every
// hand name.
std::map<std::string, double> checkConsole(const std::vector<std::string>& lines) {
    if (lines.size() < 4) {
        ADD_FAILURE() << "only " << lines.size() << " lines";
        return {};
    }
    EXPECT_EQ(lines[0], "This statistics shows the score occurence of every player, not only winners.");
    EXPECT_EQ(lines[1],
              "HighCard is around 17%. It means that 1/5 cards dealt is worthless because highcard is arround 2% win "
              "rate.");
    EXPECT_EQ(lines[2], "Winning statistics are in wintally.");
    // Two hands in each deal.
    return checkShareLines({lines.begin() + 3, lines.end()}, "%", 2 * deals);
}

const StatisticsProgram handcensus{"handcensus", "handcensus.txt", {"100000 full deals"}};

// Every check of the one run: every hand name, the result lines in the
// file, every share within the bound of its exact value. The rules with the
// ace also low are not tried here: they move the Straight share by 9.4 sd,
// but the bound for a share of two hands that share five cards (Bernstein's)
// lies 6.09 sd from the wrong value, so an honest run would escape the
// rejection about once in 2000 runs. wintally's counts, judged by exact
// binomial tails, show the rejection reliably.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(handcensus, run.process);
    const auto shares = checkConsole(run.lines);
    EXPECT_NEAR(sumOfShares(shares), 100, 1e-3);
    ASSERT_GT(run.lines.size(), 3u);
    EXPECT_EQ(run.file, joinLines({run.lines.begin() + 3, run.lines.end()}));
    expectExactValues("handcensus", run.file);
}

TEST(Handcensus, OneRunShowsItsProgressPrintsEveryHandNameAndWritesTheFile) { checkRun(runStatistics(handcensus)); }

TEST(HandcensusUnwritableFile, ReportsOnStandardErrorAndFails) {
    std::string whyNot;
    for (const auto place : unwritablePlaces(whyNot)) {
        SCOPED_TRACE(nameOf(place));
        const auto run = runWithUnwritableFile(handcensus, place);
        EXPECT_FALSE(checkConsole(run.lines).empty());
    }
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
}

}  // namespace
