// The start chart of standard poker, run as a user runs it: the chart kept
// in docs/ as a run draws it, and one line with status 2 for wrong rules.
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

TEST(StartchartStandard, DrawsTheChartKeptInDocs) {
    TempDirectory directory;
    const ProcessResult run = runChart(directory.path(), {"--exact", "--rules", "standard", "chart.svg"});
    expectCleanExit(run);
    EXPECT_EQ(run.out, "");
    const std::string chart = readFile(directory.file("chart.svg"));
    // The comparison covers every byte: a deliberate change to the drawing also needs the copy in
    // docs drawn again with these same arguments.
    EXPECT_EQ(chart, readFile(std::string(HOLDEM_TEST_SOURCE_DIR) + "/../docs/startchart-standard.svg"));
    // The classic table's aces, suited ace-king and seven-deuce offsuit.
    for (const char* cell : {">85.2<", ">67.0<", ">34.6<"}) EXPECT_NE(chart.find(cell), std::string::npos) << cell;
    EXPECT_NE(chart.find(">Two-card starts against one random hand: equity per class<"), std::string::npos);
}

TEST(StartchartStandard, TheseRulesDrawTheExactChart) {
    TempDirectory directory;
    // One run names the rules and the other leaves them out; equal files show that "these" is the
    // default.
    expectCleanExit(runChart(directory.path(), {"--exact", "--rules", "these", "a.svg"}));
    expectCleanExit(runChart(directory.path(), {"--exact", "b.svg"}));
    EXPECT_EQ(readFile(directory.file("a.svg")), readFile(directory.file("b.svg")));
}

TEST(StartchartStandard, WrongRulesGetOneLine) {
    TempDirectory directory;
    // In turn: an unknown rule set, no rule set after --rules, a second file name, and --rules
    // without --exact. The first list spells out its type because the loop cannot deduce one from
    // bare braces.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--exact", "--rules", "poker"},
                                                      {"--exact", "--rules"},
                                                      {"--exact", "--rules", "standard", "a.svg", "b.svg"},
                                                      {"--rules", "standard"}}) {
        const ProcessResult run = runChart(directory.path(), arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("startchart: ", 0), 0u) << run.err;
    }
    // All four runs share the directory, so one look at the end covers them.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "no chart written";
}

}  // namespace
