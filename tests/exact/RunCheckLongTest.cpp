// The check on texts of the five programs whose exact values come from the
// full enumerations: honest texts pass in every form the program writes,
// the same texts fail against the rules' wrong copy, tampered lines fail
// naming themselves, and texts out of form say where.
#include <gtest/gtest.h>

#include <sstream>

#include "RunTexts.hpp"
#include "exact/RunCheck.hpp"

namespace {

struct Checked {
    int status;
    std::string where;
    std::string table;
};

Checked check(const std::string& program, const std::string& text, exact::Rules rules = exact::Rules::Written) {
    std::ostringstream out;
    const exact::CheckOutcome outcome = exact::checkRun(program, text, out, rules);
    return {outcome.status, outcome.where, out.str()};
}

std::string lineOf(const std::string& text, int number) {
    const std::string lines = firstLines(text, number);
    const std::size_t start = firstLines(text, number - 1).size();
    return lines.substr(start, lines.size() - start - 1);
}

std::string startOf(const std::string& line) { return line.substr(0, line.find(' ')); }

std::string wintallyConsole() {
    const std::string file = namedText("wintally");
    return "Statistics on how big the chance is you'll end up winning with certain score\n"
           "Lower percentage is better to bet on. High percentage is chance you'll win with this score\n\n" +
           firstLines(file, 10) + "\n" + file.substr(firstLines(file, 10).size());
}

TEST(RunCheckLong, HonestTextsPassInEveryForm) {
    const std::pair<std::string, std::string> runs[] = {
        {"handcensus", namedText("handcensus")},
        {"handcensus",
         "This statistics shows the score occurence of every player, not only winners.\n"
         "HighCard is around 17%. It means that 1/5 cards dealt is worthless because highcard is "
         "arround 2% win rate.\nWinning statistics are in wintally.\n" +
             namedText("handcensus")},
        {"wintally", namedText("wintally")},
        {"wintally", wintallyConsole()},
        {"duotally", startsText("duotally")},
        {"duowinners", startsText("duowinners")},
        {"duoworth", duoworthText(true)},
        {"duoworth", duoworthText(false)},
    };
    for (const auto& [program, text] : runs) {
        const Checked checked = check(program, text);
        EXPECT_EQ(checked.status, 0) << program << ": " << checked.where << checked.table.substr(0, 2000);
        EXPECT_NE(checked.table.find("accepted: all"), std::string::npos) << program;
    }
}

TEST(RunCheckLong, HonestTextsFailAgainstTheWrongCopyOfTheRules) {
    for (const std::string program : {"handcensus", "wintally"}) {
        const Checked checked = check(program, namedText(program), exact::Rules::AceAlsoLow);
        EXPECT_EQ(checked.status, 1) << program;
        EXPECT_NE(checked.table.find("(Straight)"), std::string::npos) << checked.table;
        // And texts made under the wrong copy fail against the rules.
        EXPECT_EQ(check(program, namedText(program, exact::Rules::AceAlsoLow)).status, 1) << program;
    }
}

TEST(RunCheckLong, TamperedLinesFailNamingThemselves) {
    const auto& census = exact::exactValues("handcensus")[0].lines;
    const auto& tally = exact::exactValues("duotally")[0].lines;
    struct Case {
        std::string program;
        std::string text;
        std::string verdict;
    };
    const std::string worth = duoworthText(true);
    const Case cases[] = {
        {"handcensus", withLine(namedText("handcensus"), 1, "Flush " + numberOf("handcensus", census[0], 8) + "%"),
         "the first at line 1 (Flush)"},
        {"handcensus", withLine(namedText("handcensus"), 6, "RoyalFlush 0.1%"), "at line 6 (RoyalFlush)"},
        {"duotally", withLine(startsText("duotally"), 5, tally[4].label + " 100%"),
         "at line 5 (" + tally[4].label + ")"},
        // 50.05 is 500 of 999 deals; 50.1 is no count of them.
        {"duotally", withLine(startsText("duotally"), 1, "C2,D2 66.1%"), "at line 1 (C2,D2)"},
        // duowinners prints only starts above 50, and always SA,HA.
        {"duowinners", "C2,D3 40.04%\n" + startsText("duowinners"), "at line 1 (C2,D3)"},
        {"duowinners", summaryText("duowinners", 676), "the first not printed"},
        {"duoworth", withLine(worth, 2654, "Correct: 10 Incorrect: : 2642"), "at line 2654 (Correct)"},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        EXPECT_EQ(checked.status, 1) << c.program << " " << c.verdict << ": " << checked.where;
        EXPECT_NE(checked.table.find(c.verdict), std::string::npos) << checked.table.substr(checked.table.size() - 300);
    }
}

TEST(RunCheckLong, TextsOutOfFormSayWhere) {
    const std::string census = namedText("handcensus");
    const std::string wins = namedText("wintally");
    const std::string tally = startsText("duotally");
    const std::string winners = startsText("duowinners");
    const std::string worth = duoworthText(true);
    struct Case {
        std::string program;
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"handcensus", withLine(census, 2, "Flush 1%"), "line 2: expected \"NAME SHARE%\""},
        {"handcensus", withLine(census, 3, "FullHouse 2.5"), "line 3: expected"},
        {"wintally", withLine(wins, 11, "Flush 0.4% in the showdown"), "line 11: expected"},
        {"wintally", withLine(wins, 4, "HighCard 6%"), "line 4: expected"},
        {"duotally", withLine(tally, 1, "C2,D3 20%"), "line 1: expected \"C2,D2 PERCENTAGE%\""},
        {"duotally", withLine(tally, 677, "Combinations: 675 Average score: 49%"), "line 677: expected"},
        {"duowinners", "SA,HA 95%\nSA,HA 95%\n" + summaryText("duowinners", 676), "line 2: expected"},
        {"duowinners", "SA,SK 60%\n" + summaryText("duowinners", 676), "line 1: expected"},
        {"duoworth", withLine(worth, 1, startOf(lineOf(worth, 1)) + " 1.5 50 %"), "line 1: expected"},
        // The console's form after the file's.
        {"duoworth", withLine(worth, 2, lineOf(worth, 2).substr(0, lineOf(worth, 2).size() - 2) + "%"),
         "line 2: expected"},
        {"duoworth", withLine(worth, 2654, "Correct: 10 Incorrect: : 10"), "line 2654: expected"},
        {"duoworth", firstLines(worth, 2651), "line 2652: the text ends here"},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        EXPECT_EQ(checked.status, 2) << c.program << " " << c.where;
        EXPECT_EQ(checked.where.substr(0, c.where.size()), c.where) << c.program << ": " << checked.where;
    }
}

}  // namespace
