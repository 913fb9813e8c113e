#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Cards.hpp"
#include "ExactCheck.hpp"
#include "Numbers.hpp"
#include "StatisticsLines.hpp"
#include "StatisticsRun.hpp"

namespace {

struct DuoworthLines {
    StartListing listing;
    std::string correct;
    std::string incorrect;
};

// Checks the form of every console line: the starts with their values, the
// summary, then the correct line.
DuoworthLines checkConsole(const std::vector<std::string>& lines) {
    EXPECT_EQ(lines.size(), 2654u);
    DuoworthLines result{checkStartListing(lines, true, 1), "", ""};
    const std::string head = "Correct: ";
    const std::string middle = " Incorrect: : ";
    const std::string last = lines.empty() ? "" : lines.back();
    const auto at = last.find(middle);
    const bool form = last.rfind(head, 0) == 0 && at != std::string::npos &&
                      wholeNumber(last.substr(head.size(), at - head.size())) &&
                      wholeNumber(last.substr(at + middle.size()));
    EXPECT_TRUE(form) << "no correct line: \"" << last << '"';
    if (form) {
        result.correct = last.substr(head.size(), at - head.size());
        result.incorrect = last.substr(at + middle.size());
    }
    return result;
}

// The start value as text: the second card's number, a point and the first
// card's number as two digits, without trailing zeros.
std::string expectedValue(const std::string& first, const std::string& second) {
    const int hundredths = numberOf(first.substr(1));
    std::string text =
        std::to_string(numberOf(second.substr(1))) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

const StatisticsProgram duoworth{"duoworth", "duoworth.txt", {"2652 starts, 1000 flop deals each"}};

// Every ordered pair of two cards once, with its value, in shuffled order.
void checkStarts(const std::vector<StartLine>& starts) {
    std::set<std::string> cardLists;
    for (const auto& start : starts) {
        EXPECT_NE(start.first, start.second);
        cardLists.insert(start.cardList());
        EXPECT_EQ(start.value, expectedValue(start.first, start.second)) << start.cardList();
    }
    // 2652 different pairs of two different valid cards: all ordered pairs.
    EXPECT_EQ(cardLists.size(), 2652u);

    // Each first card's 51 starts come together; the first cards, and the
    // second cards of at least one of them, out of unshuffled order.
    ASSERT_EQ(starts.size(), 2652u);
    std::vector<int> firstCards;
    bool secondCardsShuffled = false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto& start = starts[i];
        if (i % 51 == 0) {
            firstCards.push_back(deckPosition(start.first));
            continue;
        }
        EXPECT_EQ(start.first, starts[i - 1].first) << "line " << i;
        if (deckPosition(start.second) < deckPosition(starts[i - 1].second)) secondCardsShuffled = true;
    }
    EXPECT_FALSE(std::is_sorted(firstCards.begin(), firstCards.end()));
    EXPECT_TRUE(secondCardsShuffled);
    EXPECT_EQ(expectedValue("C7", "DK"), "13.07");
    EXPECT_EQ(expectedValue("C10", "DA"), "14.1");
    EXPECT_EQ(expectedValue("CA", "D10"), "10.14");
}

// The summary, and the count of the high starts that win more than half.
void checkSummary(const DuoworthLines& lines) {
    const auto& starts = lines.listing.starts;
    ASSERT_EQ(starts.size(), 2652u);
    ASSERT_TRUE(lines.listing.summary);
    std::vector<double> percentages;
    int correct = 0;
    for (const auto& start : starts) {
        percentages.push_back(start.winPercentage);
        const bool high = numberOf(start.first.substr(1)) >= 7 && numberOf(start.second.substr(1)) >= 7;
        correct += high && start.winPercentage > 50;
    }
    EXPECT_EQ(lines.listing.summary->combinations, 2652);
    EXPECT_NEAR(lines.listing.summary->average, mean(percentages), 1e-4);
    EXPECT_EQ(lines.correct, std::to_string(correct));
    EXPECT_EQ(lines.incorrect, std::to_string(2652 - correct));
}

// The file holds the console lines with a blank before each start's percent
// sign.
void checkFile(const StatisticsRun& run) {
    const auto& lines = run.lines;
    const auto fileLines = splitLines(run.file);
    ASSERT_EQ(fileLines.size(), lines.size());
    EXPECT_EQ(run.file.back(), '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool startLine = i + 2 < lines.size();
        const std::string expected = startLine ? lines[i].substr(0, lines[i].size() - 1) + " %" : lines[i];
        EXPECT_EQ(fileLines[i], expected) << "line " << i;
    }
}

// Every check of the one run, every number of the file within the bound
// of its exact value.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(duoworth, run.process);
    const auto lines = checkConsole(run.lines);
    checkStarts(lines.listing.starts);
    checkSummary(lines);
    checkFile(run);
    expectExactValues("duoworth", run.file);
}

TEST(Duoworth, OneRunShowsItsProgressPrintsEveryOrderedStartWithItsValueAndWritesTheFile) {
    checkRun(runStatistics(duoworth));
}

}  // namespace
