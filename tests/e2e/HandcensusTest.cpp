#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "StatisticsRun.hpp"

namespace {

const std::set<std::string> handNames = {"RoyalFlush", "StraightFlush", "FourOfAKind", "FullHouse", "Flush",
                                         "Straight",   "ThreeOfAKind",  "TwoPair",     "OnePair",   "HighCard"};

// Checks the console output of handcensus and returns the share of every
// hand name.
std::map<std::string, double> checkConsole(const std::vector<std::string>& lines) {
    std::map<std::string, double> shares;
    if (lines.size() < 4) {
        ADD_FAILURE() << "only " << lines.size() << " lines";
        return shares;
    }
    EXPECT_EQ(lines[0], "This statistics shows the score occurence of every player, not only winners.");
    EXPECT_EQ(lines[1],
              "HighCard is around 17%. It means that 1/5 cards dealt is worthless because highcard is arround 2% win "
              "rate.");
    EXPECT_EQ(lines[2], "Winning statistics are in wintally.");
    const std::regex form(std::string("([A-Za-z]+) ") + numberPattern + "%");
    std::string previousName;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, form)) {
            ADD_FAILURE() << "line " << i << ": " << lines[i];
            continue;
        }
        const std::string name = match[1];
        EXPECT_TRUE(handNames.count(name)) << name;
        EXPECT_LT(previousName, name) << "names out of byte order at line " << i;
        previousName = name;
        const double share = std::stod(match[2]);
        EXPECT_GT(share, 0) << lines[i];
        // Every share is a whole number of hands out of 200000.
        EXPECT_NEAR(share * 2000, std::round(share * 2000), 1e-6) << lines[i];
        shares[name] = share;
    }
    return shares;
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

struct HandcensusProgram {
    static constexpr const char* name = "handcensus";
    static constexpr const char* resultFile = "handcensus.txt";
};
class Handcensus : public StatisticsProgramTest<HandcensusProgram> {};

TEST_F(Handcensus, PrintsEveryHandNameAndWritesTheResultLinesToTheFile) {
    const auto& run = *run_;
    EXPECT_EQ(run.process.exitCode, 0);
    EXPECT_EQ(run.process.err, "");
    const auto shares = checkConsole(run.lines);
    double sum = 0;
    for (const auto& [name, share] : shares) sum += share;
    EXPECT_NEAR(sum, 100, 1e-3);
    ASSERT_GT(run.lines.size(), 3u);
    EXPECT_EQ(run.file, joinLines({run.lines.begin() + 3, run.lines.end()}));
}

TEST_F(Handcensus, HighCardShareMatchesTheExactChance) {
    const auto shares = checkConsole(run_->lines);
    ASSERT_TRUE(shares.count("HighCard"));
    const double expected = sevenCardHighCardPercentage();  // about 17.8
    // The two hands of a deal share five cards; counting them as 100000
    // independent hands overstates the spread, which is safe here.
    const double sigma = std::sqrt(expected * (100 - expected) / 100000);
    EXPECT_NEAR(shares.at("HighCard"), expected, 5 * sigma);
}

TEST(HandcensusUnwritableFile, ReportsOnStandardErrorAndFails) {
    for (const auto place : {FilePlace::Directory, FilePlace::DevFull}) {
        SCOPED_TRACE(place == FilePlace::Directory ? "a directory in its place" : "a link to /dev/full");
        const auto run = runWithUnwritableFile("handcensus", "handcensus.txt", place);
        EXPECT_FALSE(checkConsole(run.lines).empty());
    }
}

}  // namespace
