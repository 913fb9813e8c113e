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
    EXPECT_EQ(row, "  line    measured       exact          sd       z       bound (z)  name");
    for (int line = 2; line <= 5; ++line) {
        const exact::ExactLine& exact = lines[static_cast<std::size_t>(line - 2)];
        std::getline(rows, row);
        std::istringstream fields(row);
        std::string number, measured, mean, sd, z, lowest, to, highest;
        // Reading by whitespace makes the test independent of column widths. The bound takes three
        // fields, "lowest to highest".
        fields >> number >> measured >> mean >> sd >> z >> lowest >> to >> highest;
        EXPECT_EQ(number, std::to_string(line));
        EXPECT_EQ(measured, printed(exact.mean));
        EXPECT_EQ(mean, printed(exact.mean));
        EXPECT_EQ(sd, printed(exact.sd));
        // The honest text prints the exact means themselves, so no line deviates.
        EXPECT_EQ(z, "0");
        EXPECT_EQ(to, "to");
        // The bound is wider than 5 sd on either side, which leaves room for the shifts of 3 sd in
        // the next test.
        EXPECT_LT(std::stod(lowest), -5);
        EXPECT_GT(std::stod(highest), 5);
        // Names contain spaces and cannot be read as one field, so the name is compared with the
        // end of the row, with the two spaces that part it from the bound.
        EXPECT_EQ(row.substr(row.size() - exact.label.size() - 2), "  " + exact.label);
    }
    EXPECT_NE(table.find("accepted: all 4 values within the bound"), std::string::npos) << table;
}

TEST(RunCheck, ThreeStandardDeviationsPassAndEightFail) {
    EXPECT_EQ(check("twinodds", twinoddsText({3, -3, 3})).status, 0);
    std::string table;
    EXPECT_EQ(check("twinodds", twinoddsText({0, 8, 0}), &table).status, 1);
    EXPECT_NE(table.find("rejected: 1 of 4 values outside the bound, the first at line 3"), std::string::npos) << table;
    EXPECT_EQ(check("twinodds", twinoddsText({0, 0, -8})).status, 1);
}

TEST(RunCheck, TextsNotInTwinoddsFormSayWhere) {
    const std::string honest = twinoddsText();
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"", "line 1: the text is empty"},
        {withLine(honest, 1, "Receiving pairs"), "line 1: expected \"Receiving pair as first hand statistics.\""},
        {withLine(honest, 3, "7.1% chance of getting a (J,Q,K,A) pair"),
         "line 3: expected \"NUMBER% chance of getting a (J,Q,K,A) pair.\""},
        {withLine(honest, 4, "ten% difference."), "line 4: expected \"NUMBER% difference.\""},
        {honest.substr(0, honest.size() - 1), "line 5: the line has no line end"},
        {honest + "\n", "line 6: expected the end"},
        {firstLines(honest, 3), "line 4: the text ends here"},
        // Numbers twinodds never prints: a negative mean, another notation,
        // leading zeros, digits beyond six.
        {withLine(honest, 2, "-0.5% chance of getting a random pair."), "line 2: \"-0.5\" is no number"},
        {withLine(honest, 2, "-0% chance of getting a random pair."), "line 2: \"-0\" is no number"},
        {withLine(honest, 2, "1.77076e+01% chance of getting a random pair."), "line 2: \"1.77076e+01\" is no"},
        {withLine(honest, 2, "017.7076% chance of getting a random pair."), "line 2: \"017.7076\" is no"},
        {withLine(honest, 2, "17.70761% chance of getting a random pair."), "line 2: \"17.70761\" is no"},
        {withLine(honest, 5, "100.5% chance of getting an Ace pair (or any specific pair)"), "line 5: \"100.5\""},
        // The difference is the first number less the second, not less the
        // third.
        {withLine(honest, 4, printed(lines[0].mean - lines[3].mean) + "% difference."),
         "line 4: the difference is not the first number less the second"},
    };
    for (const Case& c : cases) {
        const exact::CheckOutcome outcome = check("twinodds", c.text);
        EXPECT_EQ(outcome.status, 2) << c.text;
        // Comparing only as many characters as the case gives lets it leave out the rest of the
        // message.
        EXPECT_EQ(outcome.where.substr(0, c.where.size()), c.where) << outcome.where;
    }
}

TEST(RunCheck, OnlyTheStatisticsProgramsAreCheckedAndAnEmptyTextIsNoRun) {
    // A name that is not one of the statistics programs gets status 2, the same as a text out of
    // form.
    EXPECT_EQ(check("main", "anything\n").status, 2);
    for (const char* program : {"twinodds", "handcensus", "wintally", "duotally", "duowinners", "duoworth"}) {
        std::string table;
        const exact::CheckOutcome outcome = check(program, "", &table);
        EXPECT_EQ(outcome.status, 2) << program;
        EXPECT_EQ(outcome.where.substr(0, 7), "line 1:") << program << ": " << outcome.where;
        // The table has to stay empty, without even its heading row, when the text is refused at
        // its first line.
        EXPECT_EQ(table, "") << program;
    }
}

}  // namespace
