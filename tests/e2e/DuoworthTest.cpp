#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "StatisticsRun.hpp"

namespace {

const std::map<std::string, int> numbers = {{"2", 2},  {"3", 3},  {"4", 4},  {"5", 5},  {"6", 6},
                                            {"7", 7},  {"8", 8},  {"9", 9},  {"10", 10}, {"J", 11},
                                            {"Q", 12}, {"K", 13}, {"A", 14}};

struct DuoworthStart {
    std::string first;
    std::string second;
    std::string value;
    double percentage;
};

struct DuoworthLines {
    std::vector<DuoworthStart> starts;
    std::string combinations;
    double average = -1;
    std::string correct;
    std::string incorrect;
};

// Checks the form of every console line and collects the starts.
DuoworthLines checkConsole(const std::vector<std::string>& lines) {
    DuoworthLines result;
    const std::string card = "([CDSH](?:10|[2-9JQKA]))";
    const std::regex startForm(card + "," + card + " " + numberPattern + " " + numberPattern + "%");
    const std::regex summaryForm(std::string(R"(Combinations: (\d+) Average score: )") + numberPattern + "%");
    const std::regex correctForm(R"(Correct: (\d+) Incorrect: : (\d+))");
    EXPECT_EQ(lines.size(), 2654u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (i + 2 < lines.size() && std::regex_match(lines[i], match, startForm)) {
            result.starts.push_back({match[1], match[2], match[3], std::stod(match[4])});
            EXPECT_LE(result.starts.back().percentage, 100) << lines[i];
        } else if (i + 2 == lines.size() && std::regex_match(lines[i], match, summaryForm)) {
            result.combinations = match[1];
            result.average = std::stod(match[2]);
        } else if (i + 1 == lines.size() && std::regex_match(lines[i], match, correctForm)) {
            result.correct = match[1];
            result.incorrect = match[2];
        } else {
            ADD_FAILURE() << "line " << i << ": " << lines[i];
        }
    }
    return result;
}

// The start value as text: the second card's number, a point and the first
// card's number as two digits, without trailing zeros.
std::string expectedValue(const std::string& first, const std::string& second) {
    const int hundredths = numbers.at(first.substr(1));
    std::string text = std::to_string(numbers.at(second.substr(1))) + (hundredths < 10 ? ".0" : ".") +
                       std::to_string(hundredths);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// A card's place in an unshuffled deck.
int standardPosition(const std::string& code) {
    return static_cast<int>(std::string("CDSH").find(code[0])) * 13 + numbers.at(code.substr(1)) - 2;
}

struct DuoworthProgram {
    static constexpr const char* name = "duoworth";
    static constexpr const char* resultFile = "duoworth.txt";
};
class Duoworth : public StatisticsProgramTest<DuoworthProgram> {};

TEST_F(Duoworth, PrintsEveryOrderedPairOfTwoCardsOnceWithItsValueInShuffledOrder) {
    const auto& run = *run_;
    EXPECT_EQ(run.process.exitCode, 0);
    EXPECT_EQ(run.process.err, "");
    const auto lines = checkConsole(run.lines);

    std::set<std::string> cardLists;
    for (const auto& start : lines.starts) {
        EXPECT_NE(start.first, start.second);
        cardLists.insert(start.first + "," + start.second);
        EXPECT_EQ(start.value, expectedValue(start.first, start.second)) << start.first << "," << start.second;
    }
    // 2652 different pairs of two different valid cards: all ordered pairs.
    EXPECT_EQ(cardLists.size(), 2652u);

    // Each first card's 51 starts come together; the first cards, and the
    // second cards of at least one of them, out of unshuffled order.
    ASSERT_EQ(lines.starts.size(), 2652u);
    std::vector<int> firstCards;
    bool secondCardsShuffled = false;
    for (std::size_t i = 0; i < lines.starts.size(); ++i) {
        const auto& start = lines.starts[i];
        if (i % 51 == 0) {
            firstCards.push_back(standardPosition(start.first));
            continue;
        }
        EXPECT_EQ(start.first, lines.starts[i - 1].first) << "line " << i;
        if (standardPosition(start.second) < standardPosition(lines.starts[i - 1].second)) secondCardsShuffled = true;
    }
    EXPECT_FALSE(std::is_sorted(firstCards.begin(), firstCards.end()));
    EXPECT_TRUE(secondCardsShuffled);
    EXPECT_EQ(expectedValue("C7", "DK"), "13.07");
    EXPECT_EQ(expectedValue("C10", "DA"), "14.1");
    EXPECT_EQ(expectedValue("CA", "D10"), "10.14");
}

TEST_F(Duoworth, SummaryCountsTheHighStartsThatWinMoreThanHalf) {
    const auto lines = checkConsole(run_->lines);
    ASSERT_EQ(lines.starts.size(), 2652u);
    std::vector<double> percentages;
    int correct = 0;
    for (const auto& start : lines.starts) {
        percentages.push_back(start.percentage);
        const bool high = numbers.at(start.first.substr(1)) >= 7 && numbers.at(start.second.substr(1)) >= 7;
        correct += high && start.percentage > 50;
    }
    EXPECT_EQ(lines.combinations, "2652");
    EXPECT_NEAR(lines.average, mean(percentages), 1e-4);
    EXPECT_EQ(lines.correct, std::to_string(correct));
    EXPECT_EQ(lines.incorrect, std::to_string(2652 - correct));
}

TEST_F(Duoworth, FileHoldsTheConsoleLinesWithABlankBeforeEachStartsPercentSign) {
    const auto& lines = run_->lines;
    const auto fileLines = splitLines(run_->file);
    ASSERT_EQ(fileLines.size(), lines.size());
    EXPECT_EQ(run_->file.back(), '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool startLine = i + 2 < lines.size();
        const std::string expected = startLine ? lines[i].substr(0, lines[i].size() - 1) + " %" : lines[i];
        EXPECT_EQ(fileLines[i], expected) << "line " << i;
    }
}

TEST(DuoworthUnwritableFile, ReportsOnStandardErrorAndFails) {
    const auto run = runWithUnwritableFile("duoworth", "duoworth.txt", FilePlace::DevFull);
    EXPECT_EQ(checkConsole(run.lines).starts.size(), 2652u);
}

}  // namespace
