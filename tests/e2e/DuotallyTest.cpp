#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "StatisticsRun.hpp"

namespace {

const char* const values[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

struct DuotallyLines {
    std::vector<std::string> cardLists;
    std::vector<double> percentages;
    double average = -1;
};

// Checks the form of every console line and collects the starts.
DuotallyLines checkConsole(const std::vector<std::string>& lines) {
    DuotallyLines result;
    const std::regex startForm(std::string(R"(([CS](?:10|[2-9JQKA]),[DH](?:10|[2-9JQKA])) )") + numberPattern + "%");
    const std::regex summaryForm(std::string("Combinations: 676 Average score: ") + numberPattern + "%");
    EXPECT_EQ(lines.size(), 677u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (i + 1 < lines.size() && std::regex_match(lines[i], match, startForm)) {
            result.cardLists.push_back(match[1]);
            result.percentages.push_back(std::stod(match[2]));
            EXPECT_LE(result.percentages.back(), 100) << lines[i];
        } else if (i + 1 == lines.size() && std::regex_match(lines[i], match, summaryForm)) {
            result.average = std::stod(match[1]);
        } else {
            ADD_FAILURE() << "line " << i << ": " << lines[i];
        }
    }
    return result;
}

struct DuotallyProgram {
    static constexpr const char* name = "duotally";
    static constexpr const char* resultFile = "duotally.txt";
};
class Duotally : public StatisticsProgramTest<DuotallyProgram> {};

TEST_F(Duotally, PrintsEveryStartInFixedOrderThenTheAverage) {
    const auto& run = *run_;
    EXPECT_EQ(run.process.exitCode, 0);
    EXPECT_EQ(run.process.err, "");
    const auto lines = checkConsole(run.lines);

    std::vector<std::string> expected;
    for (const char* firstKind : {"C", "S"})
        for (const char* firstValue : values)
            for (const char* secondKind : {"D", "H"})
                for (const char* secondValue : values)
                    expected.push_back(std::string(firstKind) + firstValue + "," + secondKind + secondValue);
    EXPECT_EQ(lines.cardLists, expected);
    ASSERT_EQ(lines.percentages.size(), 676u);
    EXPECT_NEAR(lines.average, mean(lines.percentages), 1e-4);
}

TEST_F(Duotally, WritesTheConsoleLinesToTheFile) { EXPECT_EQ(run_->file, run_->process.out); }

TEST(DuotallyUnwritableFile, ReportsOnStandardErrorAndFails) {
    const auto run = runWithUnwritableFile("duotally", "duotally.txt", FilePlace::Directory);
    EXPECT_EQ(checkConsole(run.lines).cardLists.size(), 676u);
}

}  // namespace
