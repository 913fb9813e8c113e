// The check on twinodds texts, whose exact values need no enumeration:
// honest values pass, a value far out fails naming its line, and a text not
// in the program's form says where.
#include <gtest/gtest.h>

#include <sstream>

#include "RunTexts.hpp"
#include "exact/RunCheck.hpp"

namespace {

exact::CheckOutcome check(const std::string& program, const std::string& text, std::string* table = nullptr) {
    std::ostringstream out;
    exact::CheckOutcome outcome = exact::checkRun(program, text, out);
    if (table != nullptr) *table = out.str();
    return outcome;
}

TEST(RunCheck, AnHonestTwinoddsRunPassesLineByLine) {
    std::string table;
    EXPECT_EQ(check("twinodds", twinoddsText(), &table).status, 0);
    // Each row: its line, the number as printed, the exact value, sd, z, the
    // line's name.
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "  line    measured       exact          sd       z  name");
    for (int line = 2; line <= 5; ++line) {
        const exact::ExactLine& exact = lines[static_cast<std::size_t>(line - 2)];
        std::getline(rows, row);
        std::istringstream fields(row);
        std::string number, measured, mean, sd, z;
        fields >> number >> measured >> mean >> sd >> z;
        EXPECT_EQ(number, std::to_string(line));
        EXPECT_EQ(measured, printed(exact.mean));
        EXPECT_EQ(mean, printed(exact.mean));
        EXPECT_EQ(sd, printed(exact.sd));
        EXPECT_EQ(z, "0");
        EXPECT_EQ(row.substr(row.size() - exact.label.size() - 2), "  " + exact.label);
    }
    EXPECT_NE(table.find("accepted: all 4 values within the bound"), std::string::npos) << table;
}

TEST(RunCheck, ThreeStandardDeviationsPassAndEightFail) {
    EXPECT_EQ(check("twinodds", twinoddsText({3, -3, 0, 3})).status, 0);
    std::string table;
    EXPECT_EQ(check("twinodds", twinoddsText({0, 8, 0, 0}), &table).status, 1);
    EXPECT_NE(table.find("rejected: 1 of 4 values outside the bound, the first at line 3"), std::string::npos) << table;
    EXPECT_EQ(check("twinodds", twinoddsText({0, 0, 0, -8})).status, 1);
}

TEST(RunCheck, TextsNotInTwinoddsFormSayWhere) {
    const std::string honest = twinoddsText();
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"", "line 1: the text ends here"},
        {withLine(honest, 1, "Receiving pairs"), "line 1: expected \"Receiving pair as first hand statistics.\""},
        {withLine(honest, 3, "7.1% chance of getting a (J,Q,K,A) pair"),
         "line 3: expected \"NUMBER% chance of getting a (J,Q,K,A) pair.\""},
        {withLine(honest, 4, "ten% difference."), "line 4: expected \"NUMBER% difference.\""},
        {honest.substr(0, honest.size() - 1), "line 5: the line has no line end"},
        {honest + "\n", "line 6: expected the end"},
        {firstLines(honest, 3), "line 4: the text ends here"},
    };
    for (const Case& c : cases) {
        const exact::CheckOutcome outcome = check("twinodds", c.text);
        EXPECT_EQ(outcome.status, 2) << c.text;
        EXPECT_EQ(outcome.where.substr(0, c.where.size()), c.where) << outcome.where;
    }
}

TEST(RunCheck, OnlyTheStatisticsProgramsAreChecked) { EXPECT_EQ(check("main", "anything\n").status, 2); }

}  // namespace
