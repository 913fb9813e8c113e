// The classes, main's values, versus' odds and the check of a run as
// exactodds prints them.
#include "Printers.hpp"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "exact/check/PrintedNumber.hpp"
#include "exact/tables/ClassTable.hpp"
#include "exact/tables/HeadsUp.hpp"

namespace exactodds {

using exact::RuleSet;

// Writes the results of the exact library as aligned text, or puts the same figures into a Table
// for the data formats. Each question is answered by the library first; the functions here choose
// the wording, the columns and the line breaks. classes, main and versus each have a text printer
// and a table builder that read the same odds, so a change to a figure in one belongs in the other
// too. The check of a run has text only: checkRun has it judged, and printCheck prints the rows
// and then the verdict. Sentences go through printWrapped, which breaks them at blanks to fit
// lineWidth.
void printWrapped(std::ostream& out, std::string_view text, std::string_view indent) {
    std::string line;
    bool empty = true;  // nothing but the indent on the line yet
    // The text's own leading blanks stay, as the first line's indent.
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    // For a text of blanks alone, lead is the whole length: the line takes them all and the loop
    // below does not run.
    line = std::string(text.substr(0, lead));
    text.remove_prefix(lead);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // Takes the blank after the word along with it. The min matters for the last word, which
        // has no blank behind it: removing more than is left would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Two blanks in a row give an empty word between them, so a run of blanks inside the text
        // shrinks to one.
        if (word.empty()) continue;
        // The 1 is the blank before the word, and a line of exactly lineWidth still fits. The test
        // of empty lets a word longer than the width stand on a line by itself; without it such a
        // word would first push out a line holding nothing but the indent.
        if (!empty && line.size() + 1 + word.size() > lineWidth) {
            out << line << std::endl;
            line = indent;
            empty = true;
        }
        if (!empty) line += ' ';
        line += word;
        empty = false;
    }
    // Runs for an empty text too, which therefore prints an empty line.
    out << line << std::endl;
}

// cards counts the hole cards as well, so classOdds gets the size of the board: 7 - 2 = 5 for the
// full board, 5 - 2 = 3 for the flop.
void printClasses(RuleSet game, int cards, std::ostream& out) {
    const std::vector<exact::ClassOdds>& classes = exact::classOdds(game, cards - 2);
    out << "classes: each start class against one random hand, " << exact::ruleSetTitle(game) << ", exact" << std::endl;
    out << (cards == 7 ? "  seven cards each: the hole cards and every full board"
                       : "  five cards each: the hole cards and every flop, no turn or river")
        << std::endl;
    out << (game == RuleSet::Standard ? "  (equity: win + tie / 2, a tie splits the pot)"
                                      : "  (the random hand sits later and takes every tie: equity = win)")
        << std::endl;
    out << "  class  combos         win         tie      equity" << std::endl;
    for (const exact::ClassOdds& odds : classes) {
        // std::left stays in force until changed, so it is set back to right for the numbers,
        // while setw holds for one output and is repeated for each column.
        out << "  " << std::left << std::setw(5) << odds.name << std::right << std::setw(8) << odds.combos
            << std::setw(12) << odds.win() << std::setw(12) << odds.tie() << std::setw(12) << odds.equity(game)
            << std::endl;
    }
}

Table classesTable(RuleSet game, int cards) {
    // The estimate field is false here without a test, as these odds are exact; it is there so
    // that a reader finds it in this table as in that of versus.
    Table table{"classes",
                {{"rules", rulesName(game)}, {"cards", std::int64_t{cards}}, {"estimate", false}},
                {"class", "combos", "win", "tie", "equity"},
                {}};
    // The fields follow the order of the column names above, since the printers match them by
    // position. The braces around the count put it in Cell's whole-number alternative.
    for (const exact::ClassOdds& odds : exact::classOdds(game, cards - 2))
        table.rows.push_back({odds.name, std::int64_t{odds.combos}, odds.win(), odds.tie(), odds.equity(game)});
    return table;
}

void printHeadsUp(const std::string& cardList, std::ostream& out) {
    // The list is parsed once, and the layouts and the values both come from this result.
    const std::vector<int> listed = exact::listedCards(cardList);
    constexpr int tables[] = {2, 3, 5};
    printWrapped(out, "main " + cardList +
                          ": the last card listed is dealt first, two cards to each seat in turn, then the flop");
    for (const int players : tables)
        printWrapped(out, "  " + std::to_string(players) + " players: " + exact::dealLayout(listed, players), "    ");
    out << "  players      value         sd" << std::endl;
    // Collected while the rows are printed and written after them, so that the explanations do not
    // break up the columns.
    std::vector<std::string> notes;
    for (const exact::TableValue& value : exact::tableValues(listed)) {
        const int players = value.players;
        const double percent = 100 * value.chance;
        // The spread of a percentage counted over n deals, 100 * sqrt(p * (1 - p) / n). With p =
        // 0.5 and the 2999 counted deals it is about 0.91; at p = 0 or 1 it is 0. It belongs to a
        // run of main and is not the error of the estimate printed further right.
        out << std::setw(9) << players << std::setw(11) << percent << std::setw(11)
            << 100 * std::sqrt(value.chance * (1 - value.chance) / exact::mainCountedDeals) << "  ";
        // An exact row is finished here; the rest of the loop body is for estimates.
        if (value.exact) {
            out << "exact" << std::endl;
            continue;
        }
        out << "reference estimate, standard error " << 100 * value.error << std::endl;
        std::ostringstream note;
        // Two kinds of estimate: with lastTwoCounted the number of deals comes from the value
        // itself, otherwise it is the fixed referenceDeals.
        note << "  (" << players << " players: the estimate from "
             << (value.lastTwoCounted ? value.deals : exact::referenceDeals) << " deals"
             << (value.lastTwoCounted ? " of every flop and seats 2 and 3, seats 4 and 5 counted over all pairs)"
                                      : " drawn at random)");
        notes.push_back(note.str());
    }
    for (const std::string& note : notes) printWrapped(out, note, "   ");
    printWrapped(out,
                 "  (value: seat 1's win percentage that a run of 3000 deals estimates, 2999 counted; sd: its "
                 "spread)",
                 "   ");
}

// An estimate's rows carry its standard error and the deals it drew; an
// exact row leaves them empty.
Table headsUpTable(const std::string& cardList) {
    const std::vector<int> listed = exact::listedCards(cardList);
    Table table{"main",
                {{"rules", rulesName(RuleSet::These)}, {"card_list", cardList}},
                {"players", "layout", "value", "sd", "estimate", "se", "deals"},
                {}};
    for (const exact::TableValue& value : exact::tableValues(listed)) {
        const double percent = 100 * value.chance;
        const double sd = 100 * std::sqrt(value.chance * (1 - value.chance) / exact::mainCountedDeals);
        // Worked out for exact rows as well, but placed in the row only when the value is an
        // estimate.
        const std::int64_t deals = value.lastTwoCounted ? value.deals : exact::referenceDeals;
        // Both sides of each choice are written as Cell, because the empty cell and the number
        // have no other common type. The empty one becomes an empty field in CSV and null in JSON.
        table.rows.push_back({std::int64_t{value.players}, exact::dealLayout(listed, value.players), percent, sd,
                              !value.exact, value.exact ? Cell{} : Cell{100 * value.error},
                              value.exact ? Cell{} : Cell{deals}});
    }
    return table;
}

void printVersus(const exact::VersusQuestion& question, const exact::VersusAnswer& answer, std::ostream& out) {
    const exact::MatchupOdds& odds = answer.odds;
    std::string title = "versus:";
    for (const std::string& hand : answer.hands) title += " " + hand;
    // Only the five-card game is named in the title; with any other count nothing is added.
    title += "; " + std::string(exact::ruleSetTitle(question.game)) + (question.cards == 5 ? ", five cards" : "") +
             ", board " + answer.board + ", dead " + answer.dead;
    printWrapped(out, title);
    if (odds.exact) {
        out << "  exact, every deal counted: " << odds.deals << (odds.deals == 1 ? " deal" : " deals") << std::endl;
    } else {
        std::ostringstream line;
        // With Counting::Estimate the line gives the seed if the question has one. Otherwise the
        // estimate was made because of the amount of work, and the line names the limit instead.
        // The seed is read only after the test that it is set.
        line << "  Monte Carlo estimate from " << odds.deals << " random deals"
             << (question.counting == exact::Counting::Estimate
                     ? std::string(question.seed ? ", seed " + std::to_string(*question.seed) : "")
                     : " (counting them would take more than " + std::to_string(exact::exactLimit) + " steps)");
        printWrapped(out, line.str());
        out << "  se: the standard error of the number before it" << std::endl;
    }
    // Starts at 4, the length of the heading "hand", so that the heading fits even above shorter
    // names.
    std::size_t width = 4;
    for (const std::string& hand : answer.hands) width = std::max(width, hand.size());
    // Every number takes a column of 12, one more than the longest text of a
    // share in the default format (0.000123457, 1.23457e-05), so columns never
    // touch. An estimate's six take 72; a hand too long beside them goes on a
    // line of its own.
    constexpr int column = 12;
    constexpr std::size_t estimateColumns = 6 * static_cast<std::size_t>(column);
    // With names of 4 characters an estimate's row takes 2 + 4 + 72 = 78 columns, and each further
    // character adds one. Exact rows have three numbers and are never split.
    const bool apart = !odds.exact && 2 + width + estimateColumns > lineWidth;
    // At width 0 an empty text prints nothing, so when the hands stand on their own lines the same
    // statements below still keep headings and numbers aligned.
    const int hand = apart ? 0 : static_cast<int>(width);
    if (odds.exact) {
        out << "  " << std::left << std::setw(hand) << "hand" << std::right << std::setw(column) << "win"
            << std::setw(column) << "tie" << std::setw(column) << "equity" << std::endl;
    } else {
        out << "  " << std::left << std::setw(hand) << (apart ? "" : "hand") << std::right;
        for (const char* heading : {"win", "se", "tie", "se", "equity", "se"}) out << std::setw(column) << heading;
        out << std::endl;
    }
    // hands and seats run in parallel: entry i of each is the same seat.
    for (std::size_t i = 0; i < odds.seats.size(); ++i) {
        const exact::SeatOdds& seat = odds.seats[i];
        if (apart) out << "  " << answer.hands[i] << std::endl;
        out << "  " << std::left << std::setw(hand) << (apart ? "" : answer.hands[i]) << std::right;
        if (odds.exact) {
            out << std::setw(column) << seat.win << std::setw(column) << seat.tie << std::setw(column) << seat.equity;
        } else {
            // The order has to match the headings printed above, each number followed by its own
            // error; seat.error is that of the equity.
            for (const double number : {seat.win, seat.winError, seat.tie, seat.tieError, seat.equity, seat.error})
                out << std::setw(column) << number;
        }
        out << std::endl;
    }
    printWrapped(out,
                 question.game == RuleSet::Standard
                     ? "  (win: the whole pot; tie: a split of it; equity: the mean share, a split shared equally)"
                     : "  (these rules: the later seat takes a tie; tie: the highest value held with another hand; "
                       "equity = win)",
                 "   ");
}

// Gives the word that the tables store under "rules". Any rule set other than Standard yields
// "these".
std::string rulesName(RuleSet game) { return game == RuleSet::Standard ? "standard" : "these"; }

Table versusTable(const exact::VersusQuestion& question, const exact::VersusAnswer& answer) {
    const exact::MatchupOdds& odds = answer.odds;
    Table table{"versus",
                {{"rules", rulesName(question.game)},
                 {"cards", std::int64_t{question.cards}},
                 {"board", answer.board},
                 {"dead", answer.dead},
                 {"estimate", !odds.exact},
                 {"deals", odds.deals}},
                {"hand", "win", "tie", "equity"},
                {}};
    // Present only for an estimate with a seed, so tables may differ in their about names. It is
    // stored as text, which makes it a string in JSON.
    if (!odds.exact && question.seed) table.about.emplace_back("seed", std::to_string(*question.seed));
    // Exchanges the four names for seven before a row is added; the two kinds of row below must
    // have as many fields as the list chosen here, in the same order.
    if (!odds.exact) table.columns = {"hand", "win", "win_se", "tie", "tie_se", "equity", "equity_se"};
    for (std::size_t i = 0; i < odds.seats.size(); ++i) {
        const exact::SeatOdds& seat = odds.seats[i];
        if (odds.exact) {
            table.rows.push_back({answer.hands[i], seat.win, seat.tie, seat.equity});
        } else {
            table.rows.push_back(
                {answer.hands[i], seat.win, seat.winError, seat.tie, seat.tieError, seat.equity, seat.error});
        }
    }
    return table;
}

namespace {

// Keeps two decimals: 1.23456 gives 1.23. For -0.004 the rounding gives a negative zero, which the
// addition turns into 0.
double rounded(double z) { return std::round(z * 100) / 100 + 0.0; }  // + 0.0: no "-0"

// The table's columns: line, measured, exact, sd, z, the z range accepted,
// then the line's name, which may be long: where it would pass the line
// width, on a line of its own below.
constexpr int widths[] = {5, 10, 12, 11, 7, 15};
// The widths above add up to 5 + 10 + 12 + 11 + 7 + 15 = 60, and two blanks stand before the name.
// A change to a width has to be carried over to this number.
constexpr std::size_t nameColumn = 62;

// A value that the run did not print has shown false: it gets "(none)" as measured, a blank z and
// a fixed text for the range. Line number 0 appears as "-".
void printRow(std::ostream& out, const exact::CheckedRow& row) {
    std::ostringstream range;
    if (row.shown) range << rounded(row.lowestZ) << " to " << rounded(row.highestZ);
    out << std::setw(widths[0]) << (row.line == 0 ? "-" : std::to_string(row.line)) << std::setw(widths[1])
        << (row.shown ? row.measured : "(none)") << std::setw(widths[2]) << row.exact << std::setw(widths[3]) << row.sd
        << std::setw(widths[4]);
    if (row.shown) {
        out << rounded(row.z);
    } else {
        // The empty text uses up the width set just before and so fills the z column with blanks.
        // Without it the next setw would replace that width, and the rest of the row would move 7
        // places to the left.
        out << "";
    }
    out << std::setw(widths[5]) << (row.shown ? range.str() : "above 50");
    // The mark is joined to the name before the length is tested, so a failing row may move its
    // name to the next line where a passing one would not.
    const std::string name = row.name + (row.fails ? "  <- outside the bound" : "");
    if (nameColumn + name.size() > lineWidth) {
        out << std::endl << "    " << name << std::endl;
    } else {
        out << "  " << name << std::endl;
    }
}

}  // namespace

// Prints all rows, failing or not, and then one verdict. It is meant for a run that could be
// judged; checkRun keeps the others away from it.
void printCheck(const exact::CheckedRun& run, std::ostream& out) {
    out << std::setw(widths[0]) << "line" << std::setw(widths[1]) << "measured" << std::setw(widths[2]) << "exact"
        << std::setw(widths[3]) << "sd" << std::setw(widths[4]) << "z" << std::setw(widths[5]) << "bound (z)"
        << "  name" << std::endl;
    for (const exact::CheckedRow& row : run.rows) printRow(out, row);
    // The verdict, and in brackets why or where: on a line of its own when
    // both pass the line width.
    std::ostringstream verdict;
    std::string bracket;
    // first is the index in rows of the first value outside the bound, and negative when there is
    // none. The sign has to be tested before the cast below, which would turn a negative index
    // into a huge one.
    if (run.first < 0) {
        verdict << "accepted: all " << run.values << " values within the bound";
        // A chance equal to honestFailureChance is put into words; any other is printed as a
        // number.
        bracket =
            "(an honest run fails it " +
            (run.fileChance == exact::honestFailureChance ? std::string("less than once in a million")
                                                          : "with a chance below " + exact::printed(run.fileChance)) +
            ")";
    } else {
        const exact::CheckedRow& first = run.rows[static_cast<std::size_t>(run.first)];
        verdict << "rejected: " << run.outside << " of " << run.values << " values outside the bound, the first "
                << (first.line == 0 ? std::string("not printed") : "at line " + std::to_string(first.line));
        bracket = "(" + first.name + ")";
    }
    // The 1 is the blank between the two parts. When they do not fit together, only the bracket is
    // wrapped, as it may hold a long name.
    if (verdict.str().size() + 1 + bracket.size() <= lineWidth) {
        out << verdict.str() << " " << bracket << std::endl;
    } else {
        out << verdict.str() << std::endl;
        printWrapped(out, "  " + bracket, "   ");
    }
}

exact::CheckOutcome checkRun(std::string_view program, std::string_view text, std::ostream& out, exact::RuleSet rules,
                             double fileChance) {
    const exact::CheckedRun run = exact::judgeRun(program, text, rules, fileChance);
    // With status 2 nothing is written to out, and the caller learns the reason from the returned
    // outcome. For the other statuses the table is complete before the return.
    if (run.outcome.status != 2) printCheck(run, out);
    return run.outcome;
}

}  // namespace exactodds
