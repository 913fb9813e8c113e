#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "StatisticsRun.hpp"

namespace {

const char* const values[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

struct DuowinnersLines {
    std::vector<std::string> cardLists;
    std::vector<double> percentages;
    double average = -1;
};

// Checks the form of every console line and collects the printed starts.
DuowinnersLines checkConsole(const std::vector<std::string>& lines) {
    DuowinnersLines result;
    const std::regex startForm(std::string(R"(([CS](?:10|[2-9JQKA]),[DH](?:10|[2-9JQKA])) )") + numberPattern + "%");
    const std::regex summaryForm(std::string("Combinations: 676 Average score: ") + numberPattern + "%");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (i + 1 < lines.size() && std::regex_match(lines[i], match, startForm)) {
            result.cardLists.push_back(match[1]);
            result.percentages.push_back(std::stod(match[2]));
            EXPECT_GT(result.percentages.back(), 50) << lines[i];
            EXPECT_LE(result.percentages.back(), 100) << lines[i];
        } else if (i + 1 == lines.size() && std::regex_match(lines[i], match, summaryForm)) {
            result.average = std::stod(match[1]);
        } else {
            ADD_FAILURE() << "line " << i << ": " << lines[i];
        }
    }
    EXPECT_GE(result.average, 0) << "no summary line";
    return result;
}

struct DuowinnersProgram {
    static constexpr const char* name = "duowinners";
    static constexpr const char* resultFile = "duowinners.txt";
};
class Duowinners : public StatisticsProgramTest<DuowinnersProgram> {};

TEST_F(Duowinners, PrintsOnlyStartsAboveHalfButAveragesOverAll) {
    const auto& run = *run_;
    EXPECT_EQ(run.process.exitCode, 0);
    EXPECT_EQ(run.process.err, "");
    const auto lines = checkConsole(run.lines);

    const std::set<std::string> distinct(lines.cardLists.begin(), lines.cardLists.end());
    EXPECT_EQ(distinct.size(), lines.cardLists.size()) << "a start printed twice";
    // Strong starts such as pairs of aces win well over half their deals, weak
    // ones such as 2 and 7 well under, so some but not all starts show.
    EXPECT_TRUE(distinct.count("CA,DA") && distinct.count("SA,HA"));
    EXPECT_FALSE(distinct.count("C2,D7") || distinct.count("S2,H7"));

    // The unprinted starts won 0 to 50 percent each, which bounds the
    // average over all 676.
    const double printedSum = mean(lines.percentages) * static_cast<double>(lines.percentages.size());
    const double unprinted = 676.0 - static_cast<double>(lines.percentages.size());
    EXPECT_GE(lines.average, printedSum / 676 - 1e-4);
    EXPECT_LE(lines.average, (printedSum + 50 * unprinted) / 676 + 1e-4);
    // One player of two, ties going to the other: a little under half.
    EXPECT_GT(lines.average, 45);
    EXPECT_LT(lines.average, 50);
}

TEST_F(Duowinners, ShufflesTheStartsAndWritesTheConsoleLinesToTheFile) {
    // The position of every start in the order of two unshuffled decks.
    std::map<std::string, int> position;
    for (const char* firstKind : {"C", "S"})
        for (const char* firstValue : values)
            for (const char* secondKind : {"D", "H"})
                for (const char* secondValue : values)
                    position.emplace(std::string(firstKind) + firstValue + "," + secondKind + secondValue,
                                     static_cast<int>(position.size()));
    const auto lines = checkConsole(run_->lines);
    EXPECT_FALSE(std::is_sorted(lines.cardLists.begin(), lines.cardLists.end(),
                                [&](const std::string& a, const std::string& b) { return position.at(a) < position.at(b); }))
        << "the starts come in the order of unshuffled decks";
    EXPECT_EQ(run_->file, run_->process.out);
}

TEST(DuowinnersUnwritableFile, ReportsOnStandardErrorAndFails) {
    const auto run = runWithUnwritableFile("duowinners", "duowinners.txt", FilePlace::DevFull);
    checkConsole(run.lines);
}

}  // namespace
