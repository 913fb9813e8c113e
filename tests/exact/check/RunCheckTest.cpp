// The check on twinodds texts, whose exact values need no enumeration, and
// on duotally's, whose need only the flops' (a fraction of a second):
// honest values pass, a value out of its bound fails naming its line, and a
// text not in the program's form says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "CheckTable.hpp"
#include "Printers.hpp"
#include "RunTexts.hpp"
#include "exact/check/PrintedNumber.hpp"
#include "exact/check/RunCheck.hpp"
#include "exact/laws/Tails.hpp"
#include "exact/tables/StartValues.hpp"

namespace {

exact::CheckOutcome check(const std::string& program, const std::string& text, std::string* table = nullptr) {
    std::ostringstream out;
    exact::CheckOutcome outcome = exactodds::checkRun(program, text, out);
    if (table != nullptr) *table = joinedRows(out.str());
    return outcome;
}

TEST(RunCheck, AnHonestTwinoddsRunPassesLineByLine) {
    std::ostringstream out;
    EXPECT_EQ(exactodds::checkRun("twinodds", twinoddsText(), out).status, 0);
    const std::string table = out.str();
    // Each row: its line, the number as printed, the exact value, sd, z, the
    // line's name.
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, " line  measured       exact         sd      z      bound (z)  name");
    for (int line = 2; line <= 5; ++line) {
        const exact::ExactLine& exact = lines[static_cast<std::size_t>(line - 2)];
        std::getline(rows, row);
        // A name too long for the row's 80 columns on the line below.
        std::string name = row;
        if (!row.ends_with("  " + exact.label)) {
            std::getline(rows, name);
            EXPECT_EQ(name, "    " + exact.label);
        }
        std::istringstream fields(row);
        std::string number, measured, mean, sd, z, lowest, to, highest;
        fields >> number >> measured >> mean >> sd >> z >> lowest >> to >> highest;
        EXPECT_EQ(number, std::to_string(line));
        EXPECT_EQ(measured, printed(exact.mean));
        EXPECT_EQ(mean, printed(exact.mean));
        EXPECT_EQ(sd, printed(exact.sd));
        EXPECT_EQ(z, "0");
        EXPECT_EQ(to, "to");
        EXPECT_LT(std::stod(lowest), -5);
        EXPECT_GT(std::stod(highest), 5);
        EXPECT_EQ(name.substr(name.size() - exact.label.size() - 2), "  " + exact.label);
        EXPECT_LE(row.size(), 80U);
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

// twinodds' four lines as printed, the difference as given.
std::string twinoddsLines(const std::string& any, const std::string& high, const std::string& difference,
                          const std::string& ace) {
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    return "Receiving pair as first hand statistics.\n" + any + lines[0].label + "\n" + high + lines[1].label + "\n" +
           difference + lines[2].label + "\n" + ace + lines[3].label + "\n";
}

// The row of the table for text line `line`.
// The table's row of the run's line, by its first field.
std::string rowOfLine(const std::string& table, int line) {
    std::istringstream rows(table);
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        std::string first;
        fields >> first;
        if (first == std::to_string(line)) return row;
    }
    return "";
}

// A trial adds 0 to 0.1 to its batch's mean, so a twinodds line reaches
// further on one side than the other: the table prints each side's reach
// at the file's share of the bound, and a number is judged by its own
// side's. The number printed nearest an edge passes, the next one out fails.
TEST(RunCheck, TwinoddsBoundsAreEachSidesOwnReach) {
    const auto& lines = exact::exactValues("twinodds")[0].lines;
    const double bound = exact::honestFailureChance / 4;
    const auto reach = [&](const exact::ExactLine& line, bool up) {
        return exact::boundedSumReach(line.spread.variance, up ? line.spread.stepUp : line.spread.stepDown, bound);
    };
    std::string table;
    ASSERT_EQ(check("twinodds", twinoddsText(), &table).status, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const exact::ExactLine& line = lines[i];
        EXPECT_GT(std::fabs(reach(line, true) - reach(line, false)) / line.sd, 0.02) << line.label;
        std::ostringstream range;
        range << std::round(-reach(line, false) / line.sd * 100) / 100 << " to "
              << std::round(reach(line, true) / line.sd * 100) / 100;
        const std::string row = rowOfLine(table, static_cast<int>(i) + 2);
        EXPECT_NE((row + "  ").find("  " + range.str() + "  "), std::string::npos) << row << " vs " << range.str();
    }
    // The Ace pair line, free of the difference: far more room above than
    // below.
    const exact::ExactLine& ace = lines[3];
    const std::string any = printed(lines[0].mean);
    const std::string high = printed(lines[1].mean);
    const std::string difference = printed(lines[0].mean - lines[1].mean);
    for (const bool up : {true, false}) {
        const std::string edge = printed(ace.mean + (up ? 1 : -1) * reach(ace, up));
        const double step = 2 * exact::halfLastDigit(std::stod(edge));
        const std::string beyond = printed(std::stod(edge) + (up ? step : -step));
        EXPECT_EQ(check("twinodds", twinoddsLines(any, high, difference, edge), &table).status, 0) << edge << "\n"
                                                                                                   << table;
        EXPECT_EQ(check("twinodds", twinoddsLines(any, high, difference, beyond), &table).status, 1) << beyond << "\n"
                                                                                                     << table;
    }
}

// twinodds prints the difference of its two unrounded means: it may differ
// from the difference of the printed numbers by both their roundings, and
// by its own, but not by more.
TEST(RunCheck, TwinoddsDifferenceIsTheUnroundedOnesWithinEachRounding) {
    // 17.4806 - 7.59846 = 9.88214; an honest run printed 9.88216. The
    // roundings: 5e-5, 5e-6 and 5e-6. With a second number of as many
    // decimals as the first, 17.4806 - 10.1234 = 7.3572, the roundings are
    // 5e-5, 5e-5 and 5e-6.
    struct Case {
        std::string any;
        std::string high;
        std::string difference;
        int status;
    };
    const Case cases[] = {
        {"17.4806", "7.59846", "9.88216", 0}, {"17.4806", "7.59846", "9.88219", 0},
        {"17.4806", "7.59846", "9.88209", 0}, {"17.4806", "7.59846", "9.88221", 2},
        {"17.4806", "7.59846", "9.88207", 2}, {"17.4806", "10.1234", "7.3573", 0},
        {"17.4806", "10.1234", "7.3571", 0},  {"17.4806", "10.1234", "7.35731", 2},
        {"17.4806", "10.1234", "7.35709", 2},
    };
    for (const Case& c : cases) {
        const exact::CheckOutcome outcome = check("twinodds", twinoddsLines(c.any, c.high, c.difference, "2.45371"));
        EXPECT_EQ(outcome.status, c.status) << c.high << " " << c.difference << ": " << outcome.where;
    }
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
        EXPECT_EQ(outcome.where.substr(0, c.where.size()), c.where) << outcome.where;
    }
}

// Every start of duotally a little high, each well within its own bound:
// the average of 676 starts, whose spread is a 26th of one start's, is far
// out.
TEST(RunCheck, ABiasOfEveryStartShowsInTheAverage) {
    const auto& starts = exact::exactValues("duotally")[0].lines;
    for (const double shift : {0.0, 2.5}) {
        std::map<std::size_t, long> counts;
        for (std::size_t i = 0; i < starts.size(); ++i) counts[i] = countOf(starts[i], shift);
        std::string table;
        const exact::CheckOutcome outcome = check("duotally", startsText("duotally", counts), &table);
        EXPECT_EQ(outcome.status, shift == 0 ? 0 : 1) << outcome.where << table.substr(table.size() - 300);
        if (shift == 0) continue;
        EXPECT_NE(table.find("rejected: 1 of 677 values outside the bound, the first at line 677 (Combinations)"),
                  std::string::npos)
            << table.substr(table.size() - 300);
    }
}

// A line may be as long as the limit and the text as long as its limit,
// however it comes in pieces; a byte more stops the reading, naming the
// line.
TEST(RunCheck, RunTextsAreReadUpToTheirLimitsAndNotBeyond) {
    const std::string line(exact::maxRunLineBytes, 'x');
    struct Case {
        std::vector<std::string> pieces;
        std::string stopped;
    };
    const Case cases[] = {
        {{line + "\n", line}, ""},
        {{line.substr(0, 1000), line.substr(1000) + "\n"}, ""},
        {{line + "x"}, "line 1: longer than 4096 bytes, as no run prints a line"},
        {{"a\n", line.substr(0, 1000), line.substr(1000) + "x\n"}, "line 2: longer than 4096 bytes"},
        {{std::string(exact::maxRunBytes, '\n')}, ""},
        {{std::string(exact::maxRunBytes - 1, '\n'), "\n\n"}, "line 1048577: the text goes on past 1048576 bytes"},
    };
    for (const Case& c : cases) {
        exact::RunText text;
        std::string stopped;
        for (const std::string& piece : c.pieces) {
            if (stopped.empty()) stopped = text.take(piece);
        }
        EXPECT_EQ(stopped.substr(0, c.stopped.size()), c.stopped) << c.stopped;
        EXPECT_EQ(stopped.empty(), c.stopped.empty()) << stopped;
    }
}

// The start programs' texts, whose exact values need only the flops.
struct Checked {
    int status;
    std::string where;
    std::string table;
};

Checked checked(const std::string& program, const std::string& text) {
    std::ostringstream out;
    const exact::CheckOutcome outcome = exactodds::checkRun(program, text, out);
    return {outcome.status, outcome.where, joinedRows(out.str())};
}

std::string lineOf(const std::string& text, int number) {
    const std::string lines = firstLines(text, number);
    const std::size_t start = firstLines(text, number - 1).size();
    return lines.substr(start, lines.size() - start - 1);
}

std::string startOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// duoworth's file with `moved` starts of both cards 7 or higher that win
// just under half of their deals printed just above 50: each line a little
// out, Correct far out.
std::string worthWithCorrectMoved(int moved) {
    const auto& starts = exact::exactValues("duoworth")[0].lines;
    std::map<std::size_t, long> counts;
    for (std::size_t i = 0; i < starts.size() && static_cast<int>(counts.size()) < moved; ++i) {
        const long count = countOf(starts[i]);
        if (bothSevenOrHigher(starts[i].label) && count >= 480 && count < 500) counts[i] = 500;
    }
    EXPECT_EQ(static_cast<int>(counts.size()), moved);
    return duoworthText(true, counts);
}

TEST(RunCheck, HonestStartTextsPassInEveryForm) {
    const std::pair<std::string, std::string> runs[] = {
        {"duotally", startsText("duotally")},
        {"duowinners", startsText("duowinners")},
        {"duoworth", duoworthText(true)},
        {"duoworth", duoworthText(false)},
    };
    for (const auto& [program, text] : runs) {
        const Checked run = checked(program, text);
        EXPECT_EQ(run.status, 0) << program << ": " << run.where << run.table.substr(0, 2000);
        EXPECT_NE(run.table.find("accepted: all"), std::string::npos) << program;
    }
}

// Lines in the program's form whose numbers are out of their bounds: the
// verdict names the first.
TEST(RunCheck, TamperedStartLinesFailNamingThemselves) {
    const auto& winners = exact::exactValues("duowinners")[0].lines;
    // The most the average can be with only SA,HA printed: every other
    // start at 499 of 999, just not above 50.
    const double most =
        (shareOf("duowinners", 954) + 675 * shareOf("duowinners", exact::internal::leastCountAbove50() - 1)) / 676;
    struct Case {
        std::string program;
        std::string text;
        std::string verdict;
    };
    const Case cases[] = {
        // All of a start's deals, or none.
        {"duotally", startsText("duotally", {{4, 999}}),
         "at line 5 (" + exact::exactValues("duotally")[0].lines[4].label + ")"},
        {"duotally", startsText("duotally", {{4, 0}}), "at line 5 ("},
        {"duotally", startsText("duotally", {{0, 800}}), "at line 1 (C2,D2)"},
        // duowinners prints only starts above 50, and always SA,HA; 500 of
        // 999 is above 50.
        {"duowinners", startsText("duowinners", {{1, 550}}), "(C2,D3)"},
        {"duowinners", startsText("duowinners", {{1, 500}}), "(C2,D3)"},
        {"duowinners", summaryLine(676, 676 * 49.486), "  " + winners.back().label + "  <- outside the bound"},
        {"duowinners", "SA,HA 95.4955%\nCombinations: 676 Average score: " + printed(most) + "%\n",
         "at line 2 (Combinations)"},
        // Correct 30 above its exact value (8.8 sd), each line moved by
        // little; a sum of yes/no chances is far narrower than Bernstein's
        // bound, which lets +30 pass.
        {"duoworth", worthWithCorrectMoved(30), "at line 2654 (Correct)"},
    };
    for (const Case& c : cases) {
        const Checked run = checked(c.program, c.text);
        EXPECT_EQ(run.status, 1) << c.program << " " << c.verdict << ": " << run.where << "\n"
                                 << run.table.substr(run.table.size() - std::min<std::size_t>(run.table.size(), 300));
        EXPECT_NE(run.table.find(c.verdict), std::string::npos)
            << run.table.substr(run.table.size() - std::min<std::size_t>(run.table.size(), 300));
    }
    // Fewer moved starts pass: the lines stay within their bounds.
    EXPECT_EQ(checked("duoworth", worthWithCorrectMoved(12)).status, 0);
}

TEST(RunCheck, StartTextsOutOfFormSayWhere) {
    const std::string tally = startsText("duotally");
    const std::string winners = startsText("duowinners");
    const std::string worth = duoworthText(true);
    const auto& tallyStarts = exact::exactValues("duotally")[0].lines;
    double tallyTotal = 0;
    for (const auto& line : tallyStarts) tallyTotal += shareOf("duotally", countOf(line));
    double worthTotal = 0;
    for (const auto& line : exact::exactValues("duoworth")[0].lines) worthTotal += shareOf("duoworth", countOf(line));
    // What the honest file's Correct line says.
    const int correct = std::stoi(lineOf(worth, 2654).substr(9));
    struct Case {
        std::string program;
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"duotally", withLine(tally, 1, "C2,D3 20%"), "line 1: expected \"C2,D2 PERCENTAGE%\""},
        {"duotally", withLine(tally, 677, "Combinations: 675 Average score: 49%"), "line 677: expected"},
        {"duowinners", "SA,HA 95.4955%\nSA,HA 95.4955%\n" + summaryLine(676, 676 * 30.0), "line 2: expected"},
        {"duowinners", "SA,SK 60.0601%\n" + summaryLine(676, 676 * 30.0), "line 1: expected"},
        {"duoworth", withLine(worth, 1, startOf(lineOf(worth, 1)) + " 1.5 50 %"), "line 1: expected"},
        // The console's form after the file's.
        {"duoworth", withLine(worth, 2, lineOf(worth, 2).substr(0, lineOf(worth, 2).size() - 2) + "%"),
         "line 2: expected"},
        {"duoworth", withLine(worth, 2654, "Correct: 10 Incorrect: : 10"), "line 2654: expected"},
        // Texts cut short, as by head: where they end and what was due there.
        {"duoworth", firstLines(worth, 2651), "line 2652: the text ends here"},
        {"duotally", firstLines(tally, 5),
         "line 6: the text ends here; expected \"" + tallyStarts[5].label + " PERCENTAGE%\""},
        {"duowinners", firstLines(winners, 2),
         "line 3: the text ends here; expected \"Combinations: 676 Average score: AVERAGE%\""},
        {"duoworth", worth + "\n", "line 2655: expected the end after the Correct line"},
        // Numbers no run prints: a share is a count of the deals, as the
        // program prints it; a count is whole.
        {"duotally", withLine(tally, 1, "C2,D2 60.1%"),
         "line 1: \"60.1\" is no count out of 999 as the program prints it (600 of them is 60.0601)"},
        {"duotally", withLine(tally, 1, "C2,D2 100.1%"),
         "line 1: \"100.1\" is no count out of 999 as the program prints it (999 of them is 100)"},
        {"duowinners", "C2,D3 40.04%\n" + winners, "line 1: \"40.04%\" is not above 50"},
        {"duowinners", "C2,D3 49.9499%\n" + winners, "line 1: \"49.9499%\" is not above 50"},
        {"duoworth", withLine(worth, 2654, "Correct: 856.5 Incorrect: : 1795.5"),
         "line 2654: \"856.5\" is no whole count"},
        {"duoworth", withLine(worth, 2654, "Correct: 856 Incorrect: : 1796.0"), "line 2654: \"1796.0\" is no whole"},
        {"duoworth", withLine(worth, 2654, "Correct: 8.56e+02 Incorrect: : 1796"),
         "line 2654: \"8.56e+02\" is no whole"},
        {"duoworth", withLine(worth, 2653, "Combinations: 2652 Average score: -0%"), "line 2653: \"-0\" is no number"},
        // Summary lines that do not follow from the lines they sum.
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
        {"duoworth",
         withLine(worth, 2654,
                  "Correct: " + std::to_string(correct - 1) + " Incorrect: : " + std::to_string(2653 - correct)),
         "line 2654: the lines above have " + std::to_string(correct) + " starts"},
    };
    for (const Case& c : cases) {
        const Checked run = checked(c.program, c.text);
        EXPECT_EQ(run.status, 2) << c.program << " " << c.where << "\n" << run.table.substr(0, 400);
        EXPECT_EQ(run.where.substr(0, c.where.size()), c.where) << c.program << ": " << run.where;
    }
}

TEST(RunCheck, OnlyTheStatisticsProgramsAreCheckedAndAnEmptyTextIsNoRun) {
    EXPECT_EQ(check("main", "anything\n").status, 2);
    for (const char* program : {"twinodds", "handcensus", "wintally", "duotally", "duowinners", "duoworth"}) {
        std::string table;
        const exact::CheckOutcome outcome = check(program, "", &table);
        EXPECT_EQ(outcome.status, 2) << program;
        EXPECT_EQ(outcome.where.substr(0, 7), "line 1:") << program << ": " << outcome.where;
        EXPECT_EQ(table, "") << program;
    }
}

}  // namespace
