#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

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

// The chance, in percent, that seven cards are HighCard: seven different
// numbers without a run of five (ace high only), and no kind exactly five
// times (six or seven of a kind are no flush).
double sevenCardHighCardPercentage() {
    double highCard = 0;
    for (int numbers = 0; numbers < (1 << 13); ++numbers) {
        if (std::popcount(static_cast<unsigned>(numbers)) != 7) continue;
        bool run = false;
        for (int low = 0; low + 4 < 13; ++low) run = run || ((numbers >> low) & 0x1f) == 0x1f;
        if (run) continue;
        const double kinds = std::pow(4, 7);
        const double fiveOfAKind = 4 * 21 * 9;  // the kind, which five cards, the other two cards' kinds
        highCard += kinds - fiveOfAKind;
    }
    const double hands = 133784560;  // C(52,7)
    return highCard / hands * 100;
}

const StatisticsProgram handcensus{"handcensus", "handcensus.txt", {"100000 full deals"}};

// Every check of the one run: every hand name, the result lines in the
// file, and the HighCard share near its exact chance.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(handcensus, run.process);
    const auto shares = checkConsole(run.lines);
    EXPECT_NEAR(sumOfShares(shares), 100, 1e-3);
    ASSERT_GT(run.lines.size(), 3u);
    EXPECT_EQ(run.file, joinLines({run.lines.begin() + 3, run.lines.end()}));
    ASSERT_TRUE(shares.count("HighCard"));
    const double expected = sevenCardHighCardPercentage();  // about 17.8
    // The two hands of a deal share five cards; counting them as 100000
    // independent hands overstates the spread, which is safe here.
    const double sigma = std::sqrt(expected * (100 - expected) / deals);
    EXPECT_NEAR(shares.at("HighCard"), expected, 5 * sigma);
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
