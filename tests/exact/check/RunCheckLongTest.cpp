// The check on texts of handcensus and wintally, whose exact values come
// from the full enumerations: honest texts pass in every form the program
// writes, the same texts fail against the rules' wrong copy, tampered lines
// fail naming themselves, and texts out of form say where. The start
// programs', which need only the flops, are in RunCheckTest.
#include <gtest/gtest.h>

#include <sstream>

#include "CheckTable.hpp"
#include "Printers.hpp"
#include "RunTexts.hpp"
#include "exact/check/RunCheck.hpp"

namespace {

// Keeps the table beside the outcome so that a failing expectation can print both. In the tests
// below status 0 means accepted, 1 a text in form with a value outside its bound, and 2 a text
// that is out of form or whose counts do not add up; with 2, `where` begins with the line number.
struct Checked {
    int status;
    std::string where;
    std::string table;
};

// `rules` picks the rule set whose exact values the text is held against; the text itself does not
// change with it. So one honest text can be checked under both the right and the wrong rules. The
// table goes through joinedRows first, and the searches below rely on that form, not on the raw
// output.
Checked check(const std::string& program, const std::string& text, exact::RuleSet rules = exact::RuleSet::These) {
    std::ostringstream out;
    const exact::CheckOutcome outcome = exactodds::checkRun(program, text, out, rules);
    return {outcome.status, outcome.where, joinedRows(out.str())};
}

std::string wintallyConsole() {
    const std::string file = namedText("wintally");
    return "Statistics on how big the chance is you'll end up winning with certain score\n"
           "Lower percentage is better to bet on. High percentage is chance you'll win with this score\n\n" +
           firstLines(file, 10) + "\n" + file.substr(firstLines(file, 10).size());
}

TEST(RunCheckLong, HonestTextsPassInEveryForm) {
    // Each program appears once bare and once with its heading lines, since both forms have to be
    // accepted.
    const std::pair<std::string, std::string> runs[] = {
        {"handcensus", namedText("handcensus")},
        {"handcensus",
         "This statistics shows the score occurence of every player, not only winners.\n"
         "HighCard is around 17%. It means that 1/5 cards dealt is worthless because highcard is "
         "arround 2% win rate.\nWinning statistics are in wintally.\n" +
             namedText("handcensus")},
        {"wintally", namedText("wintally")},
        {"wintally", wintallyConsole()},
    };
    for (const auto& [program, text] : runs) {
        const Checked checked = check(program, text);
        EXPECT_EQ(checked.status, 0) << program << ": " << checked.where << checked.table.substr(0, 2000);
        // Status 0 is backed by the verdict's own words, so a check that returned early without
        // judging the values would not pass here.
        EXPECT_NE(checked.table.find("accepted: all"), std::string::npos) << program;
    }
}

TEST(RunCheckLong, HonestTextsFailAgainstTheWrongCopyOfTheRules) {
    for (const std::string program : {"handcensus", "wintally"}) {
        const Checked checked = check(program, namedText(program), exact::RuleSet::AceAlsoLow);
        EXPECT_EQ(checked.status, 1) << program;
        // The parenthesis is left open because the label may go on after the hand's name:
        // wintally's lines are named like "Flush (showdown)". The match ties the rejection to the
        // straights, which gain A 2 3 4 5 when the ace is also low.
        EXPECT_NE(checked.table.find("(Straight"), std::string::npos) << checked.table;
        // And texts made under the wrong copy fail against the rules.
        EXPECT_EQ(check(program, namedText(program, exact::RuleSet::AceAlsoLow)).status, 1) << program;
    }
}

TEST(RunCheckLong, TamperedLinesFailNamingThemselves) {
    struct Case {
        std::string program;
        std::string text;
        std::string verdict;
    };
    const Case cases[] = {
        {"handcensus", namedText("handcensus", exact::RuleSet::These, {{"Flush", 8}}), "the first at line 1 (Flush)"},
        {"handcensus", namedText("handcensus", exact::RuleSet::These, {{"RoyalFlush", 60}}), "at line 6 (RoyalFlush)"},
        {"wintally", namedText("wintally", exact::RuleSet::These, {{"Flush", -8}}), "at line 1 (Flush (showdown))"},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        EXPECT_EQ(checked.status, 1) << c.program << " " << c.verdict << ": " << checked.where << "\n"
                                     << checked.table.substr(checked.table.size() - 300);
        EXPECT_NE(checked.table.find(c.verdict), std::string::npos) << checked.table.substr(checked.table.size() - 300);
    }
}

TEST(RunCheckLong, TextsOutOfFormSayWhere) {
    const std::string census = namedText("handcensus");
    const std::string wins = namedText("wintally");
    struct Case {
        std::string program;
        std::string text;
        // Only the beginning of the message, so a case can stop before a part that varies, such as
        // the sum reached so far.
        std::string where;
    };
    const Case cases[] = {
        {"handcensus", withLine(census, 2, "Flush 1%"), "line 2: expected \"NAME SHARE%\""},
        {"handcensus", withLine(census, 3, "FullHouse 2.5"), "line 3: expected"},
        {"wintally", withLine(wins, 11, "Flush 0.4% in the showdown"), "line 11: expected"},
        {"wintally", withLine(wins, 4, "HighCard 6%"), "line 4: expected"},
        // Texts cut short, as by head: where they end and what was due there.
        {"handcensus", firstLines(census, 3),
         "line 4: the text ends here; expected \"NAME SHARE%\" lines whose counts add up to 200000 (those above add "
         "up to "},
        {"handcensus",
         firstLines(namedText("handcensus")
                        .insert(0,
                                "This statistics shows the score occurence of every player, not "
                                "only winners.\nHighCard is around 17%. It means that 1/5 "
                                "cards dealt is worthless because highcard is arround 2% win "
                                "rate.\nWinning statistics are in wintally.\n"),
                    3),
         "line 4: the text ends here; expected \"NAME SHARE%\" lines whose counts add up to 200000"},
        {"wintally", firstLines(wins, 10),
         "line 11: the text ends here; expected \"NAME SHARE% in the flop\" lines whose counts add up to 100000"},
        {"wintally", firstLines(wins, 4), "line 5: the text ends here; expected \"NAME SHARE% in the showdown\" lines"},
        {"wintally", firstLines(wintallyConsole(), 13), "line 14: the text ends here; expected an empty line"},
        {"wintally", wins.substr(firstLines(wins, 10).size()),
         "line 1: expected \"NAME SHARE% in the showdown\" lines whose counts add up to 100000"},
        // Numbers no run prints: a share is a count of the deals or hands,
        // as the program prints it; a count is whole.
        {"handcensus", withLine(census, 6, "RoyalFlush -0.003%"), "line 6: \"-0.003\" is no count out of 200000"},
        {"handcensus", withLine(census, 6, "RoyalFlush -0%"), "line 6: \"-0\" is no count out of 200000"},
        {"handcensus", withLine(census, 5, "OnePair 4.42095e+01%"), "line 5: \"4.42095e+01\" is no count"},
        {"handcensus", withLine(census, 5, "OnePair 0044.20950000000001%"), "line 5: \"0044.20950000000001\" is no"},
        {"handcensus", withLine(census, 5, "OnePair 144.2095%"), "line 5: \"144.2095\" is no count out of 200000"},
        {"wintally", withLine(wins, 1, "Flush 0.0045% in the showdown"),
         "line 1: \"0.0045\" is no count out of 100000"},
        // Summary lines that do not follow from the lines they sum.
        {"handcensus",
         withLine(census, 1,
                  "Flush " + printed(shareOf("handcensus", countOf(exact::exactValues("handcensus")[0].lines[0]) + 2)) +
                      "%"),
         "line 10: the lines' counts add up to 200002, not 200000"},
        {"wintally", withLine(wins, 11, "Flush 0.001% in the flop"), "line 20: the lines' counts add up to"},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        // Status 2, not 1: these texts must be turned away as no run's output, not judged as a run
        // with unlikely values.
        EXPECT_EQ(checked.status, 2) << c.program << " " << c.where << "\n" << checked.table.substr(0, 400);
        EXPECT_EQ(checked.where.substr(0, c.where.size()), c.where) << c.program << ": " << checked.where;
    }
}

}  // namespace
