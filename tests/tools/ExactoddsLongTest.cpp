// exactodds' whole tables and main's values, and a check that reads a
// result file of the current folder, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExactoddsRun.hpp"
#include "RunTexts.hpp"
#include "exact/judges/HandJudge.hpp"
#include "exact/tables/ExactStarts.hpp"

namespace {

TEST(ExactoddsLong, PrintsEveryProgramsTable) {
    const ProcessResult result = exactodds({"all"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The six tables in order, each after an empty line but the first.
    const std::string out = "\n" + result.out;
    std::size_t at = 0;
    for (const auto& program : exact::statisticsPrograms()) {
        at = out.find("\n" + program + ": ", at);
        ASSERT_NE(at, std::string::npos) << program;
    }
    // The flop block's HighCard, and the last start of duotally.
    EXPECT_NE(result.out.find(printed(exact::exactValues("wintally")[1].lines[3].mean)), std::string::npos);
    EXPECT_NE(result.out.find("    SA,HA "), std::string::npos);
}

// handcensus' table under these rules has its seven-card counts, as
// standard poker's has: every hand once, each name's count the share below.
TEST(ExactoddsLong, HandcensusPrintsItsSevenCardCountsUnderEitherRules) {
    const ProcessResult result = exactodds({"handcensus"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(exactodds({"--rules", "these", "handcensus"}).out, result.out);
    const std::size_t table = result.out.find("  seven-card hands of each name, of 133784560\n");
    ASSERT_NE(table, std::string::npos) << result.out;
    std::istringstream lines(result.out.substr(table));
    std::string line;
    std::getline(lines, line);
    std::int64_t all = 0;
    for (int rank = exact::RoyalFlush; rank >= exact::HighCard; --rank) {
        std::getline(lines, line);
        std::istringstream fields(line);
        std::string name;
        std::int64_t count = 0;
        fields >> name >> count;
        EXPECT_EQ(name, exact::rankName(rank));
        all += count;
        const auto& shares = exact::exactValues("handcensus")[0].lines;
        const auto share = std::find_if(shares.begin(), shares.end(), [&](const auto& l) { return l.label == name; });
        ASSERT_NE(share, shares.end()) << name;
        EXPECT_EQ(printed(100.0 * static_cast<double>(count) / 133784560), printed(share->mean)) << name;
    }
    EXPECT_EQ(all, 133784560);
}

// Every example the overview gives runs as it stands, check in a folder
// with an honest run's file.
TEST(ExactoddsLong, EveryExampleOfTheOverviewRuns) {
    TempDirectory directory;
    std::ofstream(directory.file("duotally.txt")) << startsText("duotally");
    std::istringstream lines(exactodds({}).out);
    int examples = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  exactodds ")) continue;
        std::istringstream words(line.substr(12));
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        const ProcessResult result = exactodds(arguments, "", directory.path());
        EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
        EXPECT_EQ(result.err, "") << line;
        EXPECT_NE(result.out, "") << line;
        ++examples;
    }
    EXPECT_EQ(examples, 7);
}

TEST(ExactoddsLong, MainsValuesForACardList) {
    const ProcessResult result = exactodds({"main", "S6,DA"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const char* players : {"2", "3", "5"}) {
        EXPECT_NE(result.out.find(std::string("\n  ") + players + " players: seat 1 DA S6; the rest random\n"),
                  std::string::npos)
            << result.out;
    }
    const double exact = exact::startExpectation(Card("S6"), Card("DA")).mean;
    EXPECT_NE(result.out.find("        2" + std::string(11 - printed(exact).size(), ' ') + printed(exact)),
              std::string::npos)
        << result.out;
    // Seat 1's cards alone: three players counted over every deal, five
    // estimated with the last two seats counted.
    const std::size_t three = result.out.find("\n        3 ");
    ASSERT_NE(three, std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(result.out.find('\n', three + 1) - 7, 7), "  exact") << result.out;
    const std::size_t five = result.out.find("\n        5 ");
    ASSERT_NE(five, std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  reference estimate, standard error ", five), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(" deals of every flop and seats 2 and 3,\n   seats 4 and 5 counted over all pairs)\n"),
              std::string::npos)
        << result.out;
    // A list that gives seat 2 a card is estimated from random deals.
    const ProcessResult listed = exactodds({"main", "C2,S6,DA"});
    EXPECT_NE(listed.out.find("reference estimate, standard error"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("players: the estimate from 10000000 deals drawn at random)"), std::string::npos)
        << listed.out;
}

TEST(ExactoddsLong, ChecksTheResultFileOfTheCurrentFolder) {
    TempDirectory directory;
    std::ofstream(directory.file("handcensus.txt")) << namedText("handcensus");
    const ProcessResult honest = exactodds({"check", "handcensus"}, "", directory.path());
    EXPECT_EQ(honest.exitCode, 0) << honest.err;
    EXPECT_NE(honest.out.find("accepted: all 10 values"), std::string::npos);

    std::ofstream(directory.file("handcensus.txt")) << "Flush 2.8%\nFlush 2.8%\n";
    const ProcessResult malformed = exactodds({"check", "handcensus"}, "", directory.path());
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(malformed.err.rfind("exactodds: handcensus.txt: line 2: expected", 0), 0u) << malformed.err;
}

}  // namespace
