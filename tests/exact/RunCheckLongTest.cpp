// The check on texts of the five programs whose exact values come from the
// full enumerations: honest texts pass in every form the program writes,
// the same texts fail against the rules' wrong copy, tampered lines fail
// naming themselves, and texts out of form say where.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "RunTexts.hpp"
#include "exact/RunCheck.hpp"

namespace {

// Feeds the checker texts built from the exact values, either as they stand or with one thing
// changed, and looks at how it answers. The helpers in front build or cut texts, and check()
// gathers the status, the place of a form error and the printed table into one value. The tests
// rely on three statuses: 0 for an accepted text, 1 for a readable text whose numbers lie too far
// from the exact values, and 2 for a text that cannot be read as the program's output or
// contradicts itself.
struct Checked {
    int status;
    std::string where;
    std::string table;
};

// The checker writes its table to a stream, which is caught here so that tests can search it.
// Without a third argument the text is held against the rules as written.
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

// The label in front of the first space; a line without a space comes back whole, as find then
// gives npos.
std::string startOf(const std::string& line) { return line.substr(0, line.find(' ')); }

std::string wintallyConsole() {
    const std::string file = namedText("wintally");
    return "Statistics on how big the chance is you'll end up winning with certain score\n"
           "Lower percentage is better to bet on. High percentage is chance you'll win with this score\n\n" +
           firstLines(file, 10) + "\n" + file.substr(firstLines(file, 10).size());
}

TEST(RunCheckLong, HonestTextsPassInEveryForm) {
    // Programs with a console form of their own appear in both forms. For duoworth, true gives the
    // file's form and false the console's.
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

// A checker that accepted everything would pass the test of honest texts; this one shows that it
// can tell two close sets of rules apart. The status must be 1 and not 2, because the texts are
// well formed and only their numbers disagree.
TEST(RunCheckLong, HonestTextsFailAgainstTheWrongCopyOfTheRules) {
    for (const std::string program : {"handcensus", "wintally"}) {
        const Checked checked = check(program, namedText(program), exact::Rules::AceAlsoLow);
        EXPECT_EQ(checked.status, 1) << program;
        // The bracket is left open so that both Straight and StraightFlush match.
        EXPECT_NE(checked.table.find("(Straight"), std::string::npos) << checked.table;
        // And texts made under the wrong copy fail against the rules.
        EXPECT_EQ(check(program, namedText(program, exact::Rules::AceAlsoLow)).status, 1) << program;
    }
}

// duoworth's file with `moved` starts of both cards 7 or higher that win
// just under half of their deals printed just above 50: each line a little
// out, Correct far out.
std::string worthWithCorrectMoved(int moved) {
    const auto& starts = exact::exactValues("duoworth")[0].lines;
    // New counts by the start's index in the exact values, from 0; starts without an entry keep
    // their exact count.
    std::map<std::size_t, long> counts;
    for (std::size_t i = 0; i < starts.size() && static_cast<int>(counts.size()) < moved; ++i) {
        const long count = countOf(starts[i]);
        // A count of 480 rises by 20 and one of 499 by 1, so no line moves by more than 20 deals,
        // yet each moved start crosses the half.
        if (bothSevenOrHigher(starts[i].label) && count >= 480 && count < 500) counts[i] = 500;
    }
    // With too few starts in that range the text would be changed less than the caller asked, and
    // its verdict would say nothing about `moved`.
    EXPECT_EQ(static_cast<int>(counts.size()), moved);
    return duoworthText(true, counts);
}

TEST(RunCheckLong, TamperedLinesFailNamingThemselves) {
    struct Case {
        std::string program;
        std::string text;
        std::string verdict;
    };
    const Case cases[] = {
        {"handcensus", namedText("handcensus", exact::Rules::Written, {{"Flush", 8}}), "the first at line 1 (Flush)"},
        {"handcensus", namedText("handcensus", exact::Rules::Written, {{"RoyalFlush", 60}}), "at line 6 (RoyalFlush)"},
        {"wintally", namedText("wintally", exact::Rules::Written, {{"Flush", -8}}), "at line 1 (Flush (showdown))"},
        {"duotally", startsText("duotally", {{4, 999}}),
         "at line 5 (" + exact::exactValues("duotally")[0].lines[4].label + ")"},
        {"duotally", startsText("duotally", {{0, 800}}), "at line 1 (C2,D2)"},
        // duowinners prints only starts above 50, and always SA,HA.
        {"duowinners", startsText("duowinners", {{1, 550}}), "(C2,D3)"},
        {"duowinners", summaryLine(676, 676 * 49.486), "the first not printed"},
        // Correct 30 above its exact value (8.8 sd), each line moved by
        // little; a sum of yes/no chances is far narrower than Bernstein's
        // bound, which lets +30 pass.
        {"duoworth", worthWithCorrectMoved(30), "at line 2654 (Correct)"},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        EXPECT_EQ(checked.status, 1) << c.program << " " << c.verdict << ": " << checked.where << "\n"
                                     << checked.table.substr(checked.table.size() - 300);
        // The status alone would not show that the changed line is the one blamed.
        EXPECT_NE(checked.table.find(c.verdict), std::string::npos) << checked.table.substr(checked.table.size() - 300);
    }
    // Fewer moved starts pass: the lines stay within their bounds.
    EXPECT_EQ(check("duoworth", worthWithCorrectMoved(12)).status, 0);
}

TEST(RunCheckLong, TextsOutOfFormSayWhere) {
    const std::string census = namedText("handcensus");
    const std::string wins = namedText("wintally");
    const std::string tally = startsText("duotally");
    const std::string winners = startsText("duowinners");
    const std::string worth = duoworthText(true);
    const auto& tallyStarts = exact::exactValues("duotally")[0].lines;
    // Sums of the printed shares, from which the cases below make averages that are wrong by a
    // known amount.
    double tallyTotal = 0;
    for (const auto& line : tallyStarts) tallyTotal += exact::internal::shareOf("duotally", countOf(line));
    double worthTotal = 0;
    for (const auto& line : exact::exactValues("duoworth")[0].lines)
        worthTotal += exact::internal::shareOf("duoworth", countOf(line));
    struct Case {
        std::string program;
        std::string text;
        // The beginning of the expected message; what follows it is left unchecked.
        std::string where;
    };
    const Case cases[] = {
        {"handcensus", withLine(census, 2, "Flush 1%"), "line 2: expected \"NAME SHARE%\""},
        {"handcensus", withLine(census, 3, "FullHouse 2.5"), "line 3: expected"},
        {"wintally", withLine(wins, 11, "Flush 0.4% in the showdown"), "line 11: expected"},
        {"wintally", withLine(wins, 4, "HighCard 6%"), "line 4: expected"},
        {"duotally", withLine(tally, 1, "C2,D3 20%"), "line 1: expected \"C2,D2 PERCENTAGE%\""},
        {"duotally", withLine(tally, 677, "Combinations: 675 Average score: 49%"), "line 677: expected"},
        {"duowinners", "SA,HA 95.4955%\nSA,HA 95.4955%\n" + summaryLine(676, 676 * 30.0), "line 2: expected"},
        {"duowinners", "SA,SK 60.0601%\n" + summaryLine(676, 676 * 30.0), "line 1: expected"},
        {"duoworth", withLine(worth, 1, startOf(lineOf(worth, 1)) + " 1.5 50 %"), "line 1: expected"},
        // The console's form after the file's.
        {"duoworth", withLine(worth, 2, lineOf(worth, 2).substr(0, lineOf(worth, 2).size() - 2) + "%"),
         "line 2: expected"},
        {"duoworth", withLine(worth, 2654, "Correct: 10 Incorrect: : 10"), "line 2654: expected"},
        {"duoworth", firstLines(worth, 2651), "line 2652: the text ends here"},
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
        {"duotally", firstLines(tally, 5),
         "line 6: the text ends here; expected \"" + tallyStarts[5].label + " PERCENTAGE%\""},
        {"duowinners", firstLines(winners, 2),
         "line 3: the text ends here; expected \"Combinations: 676 Average score: AVERAGE%\""},
        {"duoworth", worth + "\n", "line 2655: expected the end after the Correct line"},
        // Numbers no run prints: a share is a count of the deals or hands,
        // as the program prints it; a count is whole.
        {"handcensus", withLine(census, 6, "RoyalFlush -0.003%"), "line 6: \"-0.003\" is no count out of 200000"},
        {"handcensus", withLine(census, 6, "RoyalFlush -0%"), "line 6: \"-0\" is no count out of 200000"},
        {"handcensus", withLine(census, 5, "OnePair 4.42095e+01%"), "line 5: \"4.42095e+01\" is no count"},
        {"handcensus", withLine(census, 5, "OnePair 0044.20950000000001%"), "line 5: \"0044.20950000000001\" is no"},
        {"handcensus", withLine(census, 5, "OnePair 144.2095%"), "line 5: \"144.2095\" is no count out of 200000"},
        {"wintally", withLine(wins, 1, "Flush 0.0045% in the showdown"),
         "line 1: \"0.0045\" is no count out of 100000"},
        {"duotally", withLine(tally, 1, "C2,D2 60.1%"),
         "line 1: \"60.1\" is no count out of 999 as the program prints "
         "it (600 of them is 60.0601)"},
        {"duowinners", "C2,D3 40.04%\n" + winners, "line 1: \"40.04%\" is not above 50"},
        {"duoworth", withLine(worth, 2654, "Correct: 856.5 Incorrect: : 1795.5"),
         "line 2654: \"856.5\" is no whole count"},
        {"duoworth", withLine(worth, 2654, "Correct: 856 Incorrect: : 1796.0"), "line 2654: \"1796.0\" is no whole"},
        {"duoworth", withLine(worth, 2654, "Correct: 8.56e+02 Incorrect: : 1796"),
         "line 2654: \"8.56e+02\" is no whole"},
        {"duoworth", withLine(worth, 2653, "Combinations: 2652 Average score: -0%"), "line 2653: \"-0\" is no number"},
        // Summary lines that do not follow from the lines they sum.
        {"handcensus",
         withLine(census, 1,
                  "Flush " +
                      printed(exact::internal::shareOf("handcensus",
                                                       countOf(exact::exactValues("handcensus")[0].lines[0]) + 2)) +
                      "%"),
         "line 10: the lines' counts add up to 200002, not 200000"},
        {"wintally", withLine(wins, 11, "Flush 0.001% in the flop"), "line 20: the lines' counts add up to"},
        {"duotally", withLine(tally, 677, "Combinations: 676 Average score: " + printed(tallyTotal / 676 + 0.35) + "%"),
         "line 677: the average of the lines above is " + printed(tallyTotal / 676)},
        {"duotally", withLine(tally, 677, "Combinations: 676 Average score: " + printed(tallyTotal / 675) + "%"),
         "line 677: the average of the lines above is"},
        {"duowinners", "SA,HA 95.4955%\n" + summaryLine(676, 676 * 50.1),
         "line 2: the lines above give an average from"},
        {"duoworth",
         withLine(worth, 2653, "Combinations: 2652 Average score: " + printed(worthTotal / 2652 + 0.001) + "%"),
         "line 2653: the average of the lines above is " + printed(worthTotal / 2652)},
        {"duoworth", withLine(worth, 2654, "Correct: 893 Incorrect: : 1759"), "line 2654: the lines above have "},
    };
    for (const Case& c : cases) {
        const Checked checked = check(c.program, c.text);
        EXPECT_EQ(checked.status, 2) << c.program << " " << c.where << "\n" << checked.table.substr(0, 400);
        // Compares only as many characters as the case gives, so a case can stop before the parts
        // of a message that it does not fix.
        EXPECT_EQ(checked.where.substr(0, c.where.size()), c.where) << c.program << ": " << checked.where;
    }
}

}  // namespace
