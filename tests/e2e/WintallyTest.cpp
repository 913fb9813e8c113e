#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ExactCheck.hpp"
#include "StatisticsLines.hpp"
#include "StatisticsRun.hpp"

namespace {

constexpr int deals = 100000;

// Checks the console output of wintally line by line and returns the share
// of every hand name per block ("showdown", "flop").
std::map<std::string, std::map<std::string, double>> checkConsole(const std::vector<std::string>& lines) {
    std::map<std::string, std::map<std::string, double>> shares;
    if (lines.size() < 5) {
        ADD_FAILURE() << "only " << lines.size() << " lines";
        return shares;
    }
    EXPECT_EQ(lines[0], "Statistics on how big the chance is you'll end up winning with certain score");
    EXPECT_EQ(lines[1], "Lower percentage is better to bet on. High percentage is chance you'll win with this score");
    EXPECT_EQ(lines[2], "");
    const auto blocks = std::find(lines.begin() + 3, lines.end(), "");
    if (blocks == lines.end()) {
        ADD_FAILURE() << "no empty line before the flop block";
        return shares;
    }
    shares["showdown"] = checkShareLines({lines.begin() + 3, blocks}, "% in the showdown", deals);
    shares["flop"] = checkShareLines({blocks + 1, lines.end()}, "% in the flop", deals);
    return shares;
}

const StatisticsProgram wintally{"wintally", "wintally.txt", {"100000 full deals", "100000 flop deals"}};

// Every check of the one run: both blocks, their lines in the file, every
// share within the bound of its exact value, and rejected by the rules with
// the ace also low. That copy of the rules moves the showdown's Straight
// share from 7.258 % to 8.038 %, 9.5 sd; the check accepts that line under
// it only for counts from 7573 of the 100000 deals up, 3.84 sd above the
// exact 7258, which an honest run reaches with a chance of 7e-5 (binomial).
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(wintally, run.process);
    const auto shares = checkConsole(run.lines);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(sumOfShares(shares.at("showdown")), 100, 1e-3);
    EXPECT_NEAR(sumOfShares(shares.at("flop")), 100, 1e-3);

    std::vector<std::string> resultLines;
    for (std::size_t i = 3; i < run.lines.size(); ++i) {
        if (!run.lines[i].empty()) resultLines.push_back(run.lines[i]);
    }
    EXPECT_EQ(run.file, joinLines(resultLines));
    expectExactValues("wintally", run.file);
    expectAceAlsoLowRejected("wintally", run.file);
}

TEST(Wintally, OneRunShowsItsProgressPrintsBothBlocksAndWritesTheFile) { checkRun(runStatistics(wintally)); }

}  // namespace
