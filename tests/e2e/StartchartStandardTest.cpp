// The exact start charts of both games on both boards, run as a user runs
// them: the charts kept in docs/ as a run draws them, the options in any
// order, and one line with status 2 for a wrong choice of game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRuns.hpp"

namespace {

// Starts the program inside the given directory, so the bare file names in the arguments, such as
// chart.svg, are read and written there. Everything else in the options keeps its default.
ProcessResult runChart(const std::string& directory, std::vector<std::string> arguments) {
    RunOptions options;
    options.directory = directory;
    options.arguments = std::move(arguments);
    return runProcess(programPath("startchart"), options);
}

// The README's charts: these rules on the flop, and the pair that compares
// the two games over the full board, on one scale.
TEST(StartchartStandard, DrawsTheChartsKeptInDocs) {
    struct Case {
        std::vector<std::string> arguments;
        std::string kept;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{"--exact"}, "startchart.svg", {">95.5<", ">Two-card starts heads-up on the flop: mean win percentage per"}},
        {{"--exact", "--board", "full"},
         "startchart-full.svg",
         {">85.6<", ">30.5<", ">Two-card starts against one random hand, full board: win percentage per class<",
          "every full-board chart (a mean below 25 is coloured as 25)", ">\u226425<", ">90<"}},
        // The classic table's aces, suited ace-king and seven-deuce offsuit.
        {{"--exact", "--rules", "standard", "--board", "full"},
         "startchart-standard.svg",
         {">85.2<", ">67.0<", ">34.6<", ">Two-card starts against one random hand, full board: equity per class<",
          ">\u226425<", ">90<"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        TempDirectory directory;
        std::vector<std::string> arguments = c.arguments;
        arguments.emplace_back("chart.svg");
        const ProcessResult run = runChart(directory.path(), arguments);
        expectCleanExit(run);
        EXPECT_EQ(run.out, "");
        const std::string chart = readFile(directory.file("chart.svg"));
        EXPECT_TRUE(chart == readFile(std::string(HOLDEM_TEST_SOURCE_DIR) + "/../docs/" + c.kept)) << "not as kept";
        for (const std::string& text : c.texts) EXPECT_NE(chart.find(text), std::string::npos) << text;
    }
}

// The defaults are these rules and five cards, the flop; the options may
// come in any order, before or after the name, as --option value or
// --option=value, and --board flop|full names the games --cards 5|7 does.
TEST(StartchartStandard, TheOptionsNameOneGameInAnyOrder) {
    TempDirectory directory;
    const std::vector<std::vector<std::string>> same[] = {
        {{"--exact", "a.svg"},
         {"--exact", "--rules", "these", "b.svg"},
         {"--exact", "--board", "flop", "c.svg"},
         {"d.svg", "--cards=5", "--exact"}},
        {{"--exact", "--rules", "standard", "--board", "full", "a.svg"},
         {"--exact", "--board", "full", "--rules", "standard", "b.svg"},
         {"--rules", "standard", "--cards", "7", "--exact", "c.svg"}},
        {{"--exact", "--rules", "standard", "a.svg"},
         {"--rules", "standard", "--exact", "b.svg"},
         {"--exact", "c.svg", "--board", "flop", "--rules=standard"}},
    };
    std::vector<std::string> charts;
    for (const auto& runs : same) {
        for (const auto& arguments : runs) expectCleanExit(runChart(directory.path(), arguments));
        // Each run writes the next of a.svg, b.svg, ...
        const std::string first = readFile(directory.file("a.svg"));
        for (std::size_t run = 1; run < runs.size(); ++run) {
            const std::string name = std::string(1, static_cast<char>('a' + run)) + ".svg";
            EXPECT_TRUE(readFile(directory.file(name)) == first) << name;
            std::filesystem::remove(directory.file(name));
        }
        charts.push_back(first);
        std::filesystem::remove(directory.file("a.svg"));
    }
    // Three games: three charts.
    EXPECT_TRUE(charts[0] != charts[1] && charts[1] != charts[2] && charts[0] != charts[2]);
}

TEST(StartchartStandard, AWrongChoiceOfGameGetsOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {{"--exact", "--rules", "poker"}, "--rules takes standard or these"},
        {{"--exact", "--rules"}, "--rules takes standard or these"},
        {{"--exact", "--board", "river"}, "--board takes flop or full"},
        {{"--exact", "--board"}, "--board takes flop or full"},
        {{"--exact", "--rules", "standard", "a.svg", "b.svg"}, "--exact takes at most one name: b.svg"},
        {{"--exact", "--rules", "standard", "--rules", "these"}, "--rules given twice"},
        {{"--exact", "--board", "full", "--board", "full"}, "--board given twice"},
        {{"--exact", "--cards", "6"}, "--cards takes 5 or 7"},
        {{"--exact", "--cards"}, "--cards takes 5 or 7"},
        {{"--exact", "--cards", "7", "--board", "flop"}, "--cards and --board name different games"},
        // Only with --exact: duoworth's file is of one game.
        {{"--rules", "standard"}, "--rules goes with --exact"},
        {{"in.txt", "--board", "full"}, "--board goes with --exact"},
        {{"in.txt", "--cards=7"}, "--cards goes with --exact"},
    };
    TempDirectory directory;
    for (const Case& c : cases) {
        const ProcessResult run = runChart(directory.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "startchart: " + c.err + " (try --help)\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "no chart written";
}

}  // namespace
