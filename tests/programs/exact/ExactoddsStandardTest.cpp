// exactodds' classes and versus run as a user runs them: their tables, and
// one line with status 2 for every argument they cannot take.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExactoddsRun.hpp"

namespace {

void expectUsageError(const std::vector<std::string>& arguments, const std::string& message) {
    const ProcessResult result = exactodds(arguments);
    std::string call;
    for (const auto& argument : arguments) call += argument + " ";
    EXPECT_EQ(result.exitCode, 2) << call;
    EXPECT_EQ(result.out, "") << call;
    EXPECT_EQ(result.err, "exactodds: " + message + " (try --help)\n") << call;
}

TEST(ExactoddsClasses, PrintsEveryClassOnTheFlop) {
    const ProcessResult result = exactodds({"classes", "--board", "flop", "--rules", "these"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(
        result.out.rfind("classes: each start class against one random hand, every flop, these rules, exact\n", 0), 0u)
        << result.out;
    // The aces as duotally's SA,HA: 95.504 % of the flop deals won.
    EXPECT_NE(result.out.find("\n  AA          6      95.504"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n  32o        12"), std::string::npos);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3 + 169);
}

TEST(ExactoddsClasses, WrongArgumentsGetOneLine) {
    expectUsageError({"classes", "--rules", "poker"}, "--rules takes standard or these, not poker");
    expectUsageError({"classes", "--board", "turn"}, "--board takes flop or full, not turn");
    expectUsageError({"classes", "--board"}, "--board takes a value");
    expectUsageError({"classes", "--rules", "these", "--rules", "these"}, "--rules given twice");
    expectUsageError({"classes", "--dead", "SA"}, "unknown option --dead");
    expectUsageError({"classes", "AA"}, "classes takes no argument AA");
}

}  // namespace
