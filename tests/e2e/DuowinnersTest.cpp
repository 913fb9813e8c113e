#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ExactCheck.hpp"
#include "Numbers.hpp"
#include "StatisticsLines.hpp"
#include "StatisticsRun.hpp"

namespace {

// Checks every console line: the starts printed, each a "C" or "S" card with
// a "D" or "H" card that won more than half of its deals, then the summary
// over all 676.
StartListing checkConsole(const std::vector<std::string>& lines) {
    auto listing = checkStartListing(lines, false);
    for (const auto& start : listing.starts) {
        EXPECT_TRUE(start.first[0] == 'C' || start.first[0] == 'S') << start.cardList();
        EXPECT_TRUE(start.second[0] == 'D' || start.second[0] == 'H') << start.cardList();
        EXPECT_GT(start.winPercentage, 50) << start.cardList();
    }
    EXPECT_EQ(listing.summary ? listing.summary->combinations : -1, 676);
    return listing;
}

const StatisticsProgram duowinners{"duowinners", "duowinners.txt", {"676 starts, 1000 flop deals each"}};

// Only the starts above half are printed, but the average is over all.
void checkPrintedStarts(const StartListing& listing) {
    ASSERT_TRUE(listing.summary);
    const double average = listing.summary->average;

    std::set<std::string> distinct;
    std::vector<double> percentages;
    for (const auto& start : listing.starts) {
        distinct.insert(start.cardList());
        percentages.push_back(start.winPercentage);
    }
    EXPECT_EQ(distinct.size(), listing.starts.size()) << "a start printed twice";

    // The unprinted starts won 0 to 50 percent each, which bounds the
    // average over all 676.
    const double printedSum = mean(percentages) * static_cast<double>(percentages.size());
    const double unprinted = 676.0 - static_cast<double>(percentages.size());
    EXPECT_GE(average, printedSum / 676 - 1e-4);
    EXPECT_LE(average, (printedSum + 50 * unprinted) / 676 + 1e-4);
}

// The starts come shuffled.
void checkShuffled(const StartListing& listing) {
    // The position of every start in the order of two unshuffled decks.
    std::map<std::string, int> position;
    for (const auto& cardList : clubOrSpadeStarts()) position.emplace(cardList, static_cast<int>(position.size()));
    EXPECT_FALSE(std::is_sorted(
        listing.starts.begin(), listing.starts.end(),
        [&](const StartLine& a, const StartLine& b) { return position.at(a.cardList()) < position.at(b.cardList()); }))
        << "the starts come in the order of unshuffled decks";
}

// Every check of the one run; the file holds the console lines. The exact
// check tests every start, printed or not (a start left out that wins far
// more than half is outside the bound), and the average.
void checkRun(const StatisticsRun& run) {
    expectCleanRunWithProgress(duowinners, run.process);
    const auto listing = checkConsole(run.lines);
    checkPrintedStarts(listing);
    checkShuffled(listing);
    EXPECT_EQ(run.file, run.process.out);
    expectExactValues("duowinners", run.file);
}

TEST(Duowinners, OneRunShowsItsProgressPrintsTheWinningStartsShuffledAndWritesTheFile) {
    checkRun(runStatistics(duowinners));
}

}  // namespace
