#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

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

// Whether five consecutive numbers (ace high only) are among the numbers.
bool hasRun(const std::vector<int>& numbers) {
    std::array<bool, 16> present{};
    for (int number : numbers) present[static_cast<std::size_t>(number)] = true;
    for (std::size_t low = 2; low <= 10; ++low) {
        if (present[low] && present[low + 1] && present[low + 2] && present[low + 3] && present[low + 4]) return true;
    }
    return false;
}

// The chance, in percent, that both players of a two-player flop deal hold
// HighCard (then and only then the winner holds it): each player's five
// cards have five different numbers, no run of five, and are not all of one
// kind. Counted exactly over the numbers of the flop and the two hole pairs,
// with the kinds the cards can have.
double flopHighCardPercentage() {
    double both = 0;
    for (int f1 = 2; f1 <= 14; ++f1)
        for (int f2 = f1 + 1; f2 <= 14; ++f2)
            for (int f3 = f2 + 1; f3 <= 14; ++f3) {
                // Hole pairs whose numbers differ from each other and from the flop.
                std::vector<std::array<int, 2>> pairs;
                for (int a = 2; a <= 14; ++a)
                    for (int b = a + 1; b <= 14; ++b) {
                        if (a == f1 || a == f2 || a == f3 || b == f1 || b == f2 || b == f3) continue;
                        if (!hasRun({f1, f2, f3, a, b})) pairs.push_back({a, b});
                    }
                for (const auto& [a, b] : pairs)
                    for (const auto& [c, d] : pairs) {
                        // A number both players hold leaves the second player
                        // three kinds for it.
                        const int shared = (a == c) + (a == d) + (b == c) + (b == d);
                        const double secondKinds = std::pow(3, shared) * std::pow(4, 2 - shared);
                        const double all = 64 * 16 * secondKinds;
                        // Flop and both hole cards of the first player of one
                        // kind; the second player's likewise, the first
                        // player's shared numbers then avoiding that kind.
                        const double firstFlush = 4 * secondKinds;
                        const double secondFlush = 4 * secondKinds;
                        const double bothFlush = shared == 0 ? 4 : 0;
                        both += all - firstFlush - secondFlush + bothFlush;
                    }
            }
    const double outcomes = 22100.0 * 1176 * 1081;  // C(52,3) flops, C(49,2) and C(47,2) hole pairs
    return both / outcomes * 100;
}

const StatisticsProgram wintally{"wintally", "wintally.txt", {"100000 full deals", "100000 flop deals"}};

// Every check of the one run: both blocks, their lines in the file, and the
// flop's HighCard share near its exact chance.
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
    ASSERT_TRUE(shares.count("flop") && shares.at("flop").count("HighCard"));
    const double expected = flopHighCardPercentage();  // about 29.8
    const double sigma = std::sqrt(expected * (100 - expected) / deals);
    EXPECT_NEAR(shares.at("flop").at("HighCard"), expected, 5 * sigma);
    // Seven cards pair up far more often than five.
    EXPECT_LT(shares.at("showdown").at("HighCard"), expected / 2);
}

TEST(Wintally, OneRunShowsItsProgressPrintsBothBlocksAndWritesTheFile) { checkRun(runStatistics(wintally)); }

TEST(WintallyUnwritableFile, ReportsOnStandardErrorAndFails) {
    std::string whyNot;
    for (const auto place : unwritablePlaces(whyNot)) {
        SCOPED_TRACE(nameOf(place));
        const auto run = runWithUnwritableFile(wintally, place);
        const auto shares = checkConsole(run.lines);
        EXPECT_EQ(shares.size(), 2u);
    }
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
}

}  // namespace
