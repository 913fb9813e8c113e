/*
 * Holds the program catalog against figures and lists kept apart from it, so that a change on one
 * side alone fails a test. Counts, starts and line forms are compared with literals written here,
 * while the README, the manual page and the build's list are compared with the names that
 * catalogNames() reads from the catalog. startsTaken() turns the catalog's rules for starts into a
 * plain list that can be counted and searched. The tests share no changing state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Process.hpp"
#include "catalog/Deals.hpp"
#include "catalog/Programs.hpp"
#include "catalog/ResultLines.hpp"

using catalog::Program;
using catalog::Starts;

namespace {

// Keeps the catalog's order, which the README and build tests compare as well as the names.
std::vector<std::string> catalogNames() {
    std::vector<std::string> names;
    for (const catalog::Entry& entry : catalog::programs) names.emplace_back(entry.name);
    return names;
}

// The counts the programs are known to run with, written out here so that
// the exact values stay computed for the programs as they are, whatever the
// catalog says.
TEST(CatalogCounts, AreThoseTheProgramsAreKnownToUse) {
    struct Case {
        const char* what;
        int count;
        int known;
    };
    // The last column has to stay a literal: taken from the catalog, it would agree with any
    // change made there.
    const Case cases[] = {
        {"wintally's and handcensus' deals", catalog::tallyDeals, 100000},
        {"their players", catalog::tallyPlayers, 2},
        {"twinodds' trials per batch", catalog::pairTrials, 1000},
        {"twinodds' any pair from", catalog::anyPairLeast, 2},
        {"twinodds' high pair from", catalog::highPairLeast, 11},
        {"twinodds' ace pair from", catalog::acePairLeast, 14},
        {"a start's flop deals", catalog::startDeals, 1000},
        {"a start's counted deals", catalog::startCountedDeals, 999},
        {"main's deals", catalog::mainDeals, 3000},
        {"main's counted deals", catalog::mainCountedDeals, 2999},
        {"main's first table", catalog::mainPlayers[0], 2},
        {"main's second table", catalog::mainPlayers[1], 3},
        {"main's third table", catalog::mainPlayers[2], 5},
        {"wagerquiz' deals", catalog::wagerquizDeals, 2000},
        {"duoworth's high card from", catalog::highStartLeast, 7},
    };
    for (const auto& [what, count, known] : cases) EXPECT_EQ(count, known) << what;
}

// Every start a rule takes from a deck of kind letters C D S H and numbers
// 2 to 14, in deck order.
std::vector<std::string> startsTaken(Starts starts) {
    // All 52 x 52 = 2704 ordered pairs are offered to the rule, a card paired with itself
    // included, so leaving that one out is up to takesSecond(). A start is written as kind and
    // number twice, as in "C10D7", where the second letter marks the end of the first number.
    std::vector<std::string> taken;
    for (const char firstKind : std::string("CDSH")) {
        for (int firstNumber = 2; firstNumber <= 14; ++firstNumber) {
            if (!catalog::takesFirst(starts, firstKind)) continue;
            for (const char secondKind : std::string("CDSH")) {
                for (int secondNumber = 2; secondNumber <= 14; ++secondNumber) {
                    if (!catalog::takesSecond(starts, firstKind, firstNumber, secondKind, secondNumber)) continue;
                    taken.push_back(std::string{firstKind} + std::to_string(firstNumber) + secondKind +
                                    std::to_string(secondNumber));
                }
            }
        }
    }
    return taken;
}

TEST(CatalogStarts, EachStartProgramTakesItsStarts) {
    struct Case {
        Program program;
        Starts starts;
        std::size_t count;
    };
    // 26 black cards with 26 red ones give 676 starts; 52 first cards with the 51 others give
    // 2652, each pair counted in both orders.
    const Case cases[] = {
        {Program::Duotally, Starts::BlackWithRed, 676},
        {Program::Duowinners, Starts::BlackWithRed, 676},
        {Program::Duoworth, Starts::EveryOrderedPair, 2652},
        {Program::Twinodds, Starts::None, 0},
        {Program::Main, Starts::None, 0},
        {Program::Wagerquiz, Starts::None, 0},
    };
    for (const auto& [program, starts, count] : cases) {
        SCOPED_TRACE(catalog::nameOf(program));
        EXPECT_EQ(catalog::startsOf(program), starts);
        const std::vector<std::string> taken = startsTaken(starts);
        EXPECT_EQ(taken.size(), count);
        // A set drops repeats, so equal sizes mean that no start came twice. The count alone would
        // miss one start doubled while another is lost.
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), taken.size());
    }
    for (const std::string& start : startsTaken(Starts::BlackWithRed)) {
        EXPECT_NE(std::string("CS").find(start[0]), std::string::npos) << start;
        // The search begins at 1 to pass over the first card's letter. The first number has one or
        // two digits, so the place varies: in "C10D7" the second letter is at 3, in "C7D7" at 2.
        const char second = start[start.find_first_of("CDSH", 1)];
        EXPECT_NE(std::string("DH").find(second), std::string::npos) << start;
    }
    // Every other card: the same number of another kind, or another number
    // of the same kind, but never the card itself.
    const std::vector<std::string> all = startsTaken(Starts::EveryOrderedPair);
    for (const char* start : {"C7D7", "C7C8", "H14S2"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), start), all.end()) << start;
    }
    EXPECT_EQ(std::find(all.begin(), all.end(), "C7C7"), all.end());
}

TEST(CatalogStarts, HighStartsHaveBothNumbersSevenOrMore) {
    struct Case {
        int first;
        int second;
        bool high;
    };
    // 7 and 7 sit right on the limit. 6 with 14 has the larger sum and the higher card but is
    // still refused, in either order, so neither a sum nor the better card can stand in for the
    // rule.
    for (const auto& [first, second, high] :
         {Case{7, 7, true}, Case{14, 13, true}, Case{6, 14, false}, Case{14, 6, false}, Case{2, 3, false}}) {
        EXPECT_EQ(catalog::isHighStart(first, second), high) << first << "," << second;
    }
}

TEST(CatalogNames, LeadToTheirPrograms) {
    for (const catalog::Entry& entry : catalog::programs) {
        SCOPED_TRACE(entry.name);
        // From name to program and back to the entry. Comparing addresses asks for the catalog's
        // own element rather than a copy, and it also fails when two entries share a program,
        // since only one of them can be found.
        EXPECT_EQ(catalog::programNamed(entry.name), entry.program);
        EXPECT_EQ(&catalog::entry(entry.program), &entry);
        const bool statistics = std::find(catalog::statisticsPrograms.begin(), catalog::statisticsPrograms.end(),
                                          entry.program) != catalog::statisticsPrograms.end();
        // The flag in the entry and the separate list of statistics programs must agree both ways:
        // a program in just one of them fails here.
        EXPECT_EQ(entry.statistics, statistics);
        EXPECT_EQ(catalog::statisticsProgramNamed(entry.name).has_value(), statistics);
        // A result file is named after its program.
        if (entry.resultFile != nullptr) {
            EXPECT_EQ(std::string(entry.resultFile), std::string(entry.name) + ".txt");
        }
        EXPECT_FALSE(std::string(entry.line).empty());
    }
    // Names match whole and exactly: another case, a trailing space or a file ending is refused.
    // exactodds and startchart have a place in the manual page but are no catalog programs.
    for (const char* other : {"", "Main", "exactodds", "startchart", "holdem", "duoworth.txt", "main ", "showcase"}) {
        EXPECT_FALSE(catalog::programNamed(other).has_value()) << '"' << other << '"';
    }
    // Which of them write a result file: all statistics programs but
    // twinodds, and none of the others.
    std::vector<std::string> writers;
    for (const catalog::Entry& entry : catalog::programs) {
        if (entry.resultFile != nullptr) writers.emplace_back(entry.name);
    }
    EXPECT_EQ(writers, (std::vector<std::string>{"wintally", "handcensus", "duotally", "duowinners", "duoworth"}));
}

// The pieces of duoworth's lines, as both its readers take them; "-" for a
// line of another form.
TEST(CatalogLines, SplitDuoworthsLinesIntoTheirPieces) {
    struct Case {
        const char* line;
        const char* pieces;  // joined by '|', the start's form last (file or console)
    };
    // A line that was split always has a '|' in its result, even with empty pieces, so "-" can
    // only mean that it was refused.
    const auto startPieces = [](std::string_view line) -> std::string {
        const auto split = catalog::lines::splitWorthStart(line);
        if (!split) return "-";
        return std::string(split->cards) + "|" + std::string(split->value) + "|" + std::string(split->percentage) +
               (split->fileForm ? "|file" : "|console");
    };
    // The pieces are cut out by position and not checked as numbers. One space before the '%'
    // makes the file's form; a second one stays in the percentage, as in "52.3 ". Likewise "5 2"
    // is kept whole, because only the first two spaces separate pieces.
    const Case starts[] = {
        {"C7,DK 13.07 52.3 %", "C7,DK|13.07|52.3|file"},
        {"C7,DK 13.07 52.3%", "C7,DK|13.07|52.3|console"},
        {"C10,HA 14.1 1e-05 %", "C10,HA|14.1|1e-05|file"},
        {"C7,DK 13.07 52.3  %", "C7,DK|13.07|52.3 |file"},
        {"C7,DK 13.07 5 2%", "C7,DK|13.07|5 2|console"},
        {"C7,DK 13.07 %", "-"},
        {"C7,DK 13.07%", "-"},
        {"C7,DK 13.07 52.3", "-"},
        {"C7,DK 13.07 52.3 % ", "-"},
        {"C7,DK", "-"},
        {"", "-"},
        {"%", "-"},
    };
    for (const auto& [line, pieces] : starts) EXPECT_EQ(startPieces(line), pieces) << '"' << line << '"';

    const auto summaryPieces = [](std::string_view line) -> std::string {
        const auto split = catalog::lines::splitSummary(line);
        return split ? std::string(split->count) + "|" + std::string(split->average) : "-";
    };
    // Both labels include their spaces, so empty pieces need two spaces between "Combinations:"
    // and "Average"; with one, the line is refused. When the second label comes twice, the first
    // one splits the line and the rest belongs to the average.
    const Case summaries[] = {
        {"Combinations: 2652 Average score: 49.9%", "2652|49.9"},
        {"Combinations:  Average score: %", "|"},
        {"Combinations: 1 Average score: 2 Average score: 3%", "1|2 Average score: 3"},
        {"Combinations: 2652 Average score: 49.9", "-"},
        {"Combinations: 2652 Average score:49.9%", "-"},
        {"combinations: 2652 Average score: 49.9%", "-"},
        {"Combinations: Average score: %", "-"},
    };
    for (const auto& [line, pieces] : summaries) EXPECT_EQ(summaryPieces(line), pieces) << '"' << line << '"';

    const auto correctPieces = [](std::string_view line) -> std::string {
        const auto split = catalog::lines::splitCorrect(line);
        return split ? std::string(split->correct) + "|" + std::string(split->incorrect) : "-";
    };
    // The doubled colon after "Incorrect" is part of the form, and a line with a single one is
    // refused.
    const Case corrects[] = {
        {"Correct: 856 Incorrect: : 1796", "856|1796"},
        {"Correct:  Incorrect: : ", "|"},
        {"Correct: Incorrect: : 5", "-"},
        {"Correct: 856 Incorrect: 1796", "-"},
        {"Correct 856 Incorrect: : 1796", "-"},
    };
    for (const auto& [line, pieces] : corrects) EXPECT_EQ(correctPieces(line), pieces) << '"' << line << '"';
}

// The README's table of the programs: a row "| `name` | ..." each, in the
// catalog's order.
TEST(CatalogLists, ReadmeTableHasExactlyTheTwelveInOrder) {
    const std::vector<std::string> lines = splitLines(readFile(HOLDEM_SOURCE_DIR "/README.md"));
    const auto section = std::find(lines.begin(), lines.end(), "## The programs");
    // Ends the test here, since the loop below starts one past the heading and must not step
    // beyond the end.
    ASSERT_NE(section, lines.end());
    std::vector<std::string> rows;
    // A deeper heading, "### ", does not end the section, as its third character is no space.
    for (auto line = section + 1; line != lines.end() && !line->starts_with("## "); ++line) {
        if (!line->starts_with("| `")) continue;
        // In "| `main` |" the name starts at 3 and the closing backtick is at 7, which leaves 4
        // characters.
        rows.push_back(line->substr(3, line->find('`', 3) - 3));
    }
    EXPECT_EQ(rows, catalogNames());
}

// The manual page's PROGRAMS section: a ".TP" then ".B name" for each of
// the twelve and for the two tools beside them, each once.
TEST(CatalogLists, ManualPageHasExactlyTheTwelveAndTheTools) {
    const std::vector<std::string> lines = splitLines(readFile(HOLDEM_SOURCE_DIR "/docs/holdem.1"));
    const auto section = std::find(lines.begin(), lines.end(), ".SH PROGRAMS");
    ASSERT_NE(section, lines.end());
    // A multiset leaves the order free but keeps repeats, so a program listed twice fails.
    std::multiset<std::string> listed;
    // Each step looks at the line after as well, so the loop stops before the last line of the
    // page.
    for (auto line = section + 1; line + 1 < lines.end() && !line->starts_with(".SH "); ++line) {
        if (line->starts_with(".TP") && (line + 1)->starts_with(".B ")) listed.insert((line + 1)->substr(3));
    }
    std::vector<std::string> expected = catalogNames();
    expected.insert(expected.end(), {"exactodds", "startchart"});
    EXPECT_EQ(listed, std::multiset<std::string>(expected.begin(), expected.end()));
}

// The CMake list that builds and installs the programs.
TEST(CatalogLists, BuildHasExactlyTheTwelveInOrder) {
    // The names must be parted by white space. A list still joined by semicolons would be read as
    // a single name and fail the comparison.
    std::istringstream in(HOLDEM_PROGRAM_LIST);
    std::vector<std::string> built;
    for (std::string name; in >> name;) built.push_back(name);
    EXPECT_EQ(built, catalogNames());
}

}  // namespace
