// The statistics programs' tables, under these rules and standard poker.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "Card.hpp"
#include "Printers.hpp"
#include "catalog/Deals.hpp"
#include "catalog/Programs.hpp"
#include "exact/tables/BoardTallies.hpp"
#include "exact/tables/ClassTable.hpp"
#include "exact/tables/ExactStarts.hpp"
#include "exact/tables/ExactValues.hpp"

namespace exactodds {

using exact::ExactBlock;
using exact::ExactLine;
using exact::RuleSet;

namespace {

// What each program's numbers are, in a line above its table.
const std::map<catalog::Program, const char*> introductions = {
    {catalog::Program::Twinodds, "the mean of 100 / (deals until a pair) over 1000 trials, per line"},
    {catalog::Program::Wintally, "the share of 100000 two-player deals won with each hand name, in percent"},
    {catalog::Program::Handcensus,
     "the share of each hand name among the 200000 hands of 100000 full deals, in percent"},
    {catalog::Program::Duotally, "each start's win percentage over the 999 flop deals it counts, and their average"},
    {catalog::Program::Duowinners,
     "each start's win percentage over 999 flop deals, and the chance it is printed (above 50)"},
    {catalog::Program::Duoworth,
     "each start's value and win percentage over 999 flop deals; the chance it is above 50"},
};

// Five is the floor, so that the heading word "line" keeps a blank after it; a block without lines
// gets that floor too. printBlock takes this width out of the line before it shares the rest among
// the number columns.
std::size_t labelWidth(const ExactBlock& block) {
    std::size_t width = 5;
    for (const ExactLine& line : block.lines) width = std::max(width, line.label.size());
    return width;
}

// A start's value: the second card's number with the first's as hundredths.
double startValue(const std::string& cards) {
    // The text must be two card codes around a comma. Without one, find gives npos, npos + 1 wraps
    // to 0, and both cards would be read from the whole text.
    const std::size_t comma = cards.find(',');
    const Card first(cards.substr(0, comma));
    const Card second(cards.substr(comma + 1));
    // Only the second score is scaled by 100, so the order of the cards matters: scores of 0.12
    // and 0.11 give 0.12 + 11 = 11.12, and the other way round 12.11.
    return first.score + second.score * 100;
}

// A fresh stream formats the number by the default rules, six significant digits with trailing
// zeros dropped, whatever precision or flags the table's own stream has.
std::string startValueText(const std::string& cards) {
    std::ostringstream text;
    text << startValue(cards);
    return text.str();
}

// One block of a program's table: its title, then a line per value with
// its exact mean and standard deviation; the two columns narrowed where
// the names are long, to keep within the line width.
void printBlock(catalog::Program program, const ExactBlock& block, std::ostream& out) {
    // The title decides the extra columns: outside a block called "starts" there are none. Within
    // one, Duoworth gets both the value and the chance above 50, Duotally neither, and Duowinners
    // the chance alone. blockTable repeats these tests, so a change here belongs there too.
    const bool starts = block.title == "starts";
    const bool worth = starts && program == catalog::Program::Duoworth;
    const bool above = starts && program != catalog::Program::Duotally;
    const int width = static_cast<int>(labelWidth(block));
    // What is left of 80 columns after the indent of 4, the label, 8 for the value and 14 for the
    // chance is halved between mean and deviation. Labels of 5 in a Duoworth starts block leave
    // 49, half of which is cut to 12. Without the extra columns, a label of 53 leaves 23, so the
    // columns shrink to 11; the floor of 10 still fits 80 columns with labels of up to 56.
    const int rest = static_cast<int>(lineWidth) - 4 - width - (worth ? 8 : 0) - (above ? 14 : 0);
    const int column = std::clamp(rest / 2, 10, 12);
    out << "  " << block.title << std::endl;
    // The two literal headings are exactly 8 and 14 characters long, the widths of the cells below
    // them; changing one means changing the setw of its cell and the sum for the rest above.
    out << "    " << std::left << std::setw(width) << "line" << std::right << (worth ? "   value" : "")
        << std::setw(column) << "exact" << std::setw(column) << "sd" << (above ? "      above 50" : "") << std::endl;
    for (const ExactLine& line : block.lines) {
        // setw holds for one insertion, but left and right stay in force, so the line switches
        // back to right after the label or the numbers would be left-aligned.
        out << "    " << std::left << std::setw(width) << line.label << std::right;
        if (worth) out << std::setw(8) << startValueText(line.label);
        out << std::setw(column) << line.mean << std::setw(column) << line.sd;
        if (above) out << "  " << std::setw(12) << line.chanceAbove50;
        out << std::endl;
    }
}

// The seven-card hands of each name, RoyalFlush down, from the tally of
// the hole pairs of every board (each hand counted once for each of its 21
// pairs): the counts behind handcensus' shares.
void printSevenCardHands(const exact::PairTally& boards, std::ostream& out) {
    // Choosing 7 of 52 cards gives 133784560 hands, and choosing 2 of 7 gives the 21 pairs by
    // which the tally is divided below.
    constexpr std::int64_t sevenCardHands = 133784560;
    constexpr std::int64_t pairsOfSevenCards = 21;
    out << "  seven-card hands of each name, of " << sevenCardHands << std::endl;
    // Counting down relies on the rank names being consecutive integers with RoyalFlush the
    // highest, since the number is also the index into the tally.
    for (int rank = exact::RoyalFlush; rank >= exact::HighCard; --rank) {
        // The division leaves no remainder, because a hand enters the tally once for each of its
        // 21 hole pairs: the 4324 royal flushes of standard poker stand there as 90804.
        out << "    " << std::left << std::setw(14) << exact::rankName(rank) << std::right << std::setw(10)
            << boards.pairs[static_cast<std::size_t>(rank)] / pairsOfSevenCards << std::endl;
    }
}

void printHandcensus(std::ostream& out) {
    // One tally feeds both the counts and the shares, so the two parts of the output describe the
    // same hands.
    const exact::PairTally& tally = exact::boardTally(RuleSet::Standard);
    printWrapped(out,
                 "handcensus: the share of each hand name among the 200000 hands of 100000 full deals, in percent, "
                 "standard poker");
    printSevenCardHands(tally, out);
    for (const ExactBlock& block : exact::handcensusBlocks(tally)) printBlock(catalog::Program::Handcensus, block, out);
}

// Standard poker is fixed here, not passed in: the caller must have chosen those rules already.
// The blank line after the table is the caller's as well.
void printWintally(std::ostream& out) {
    printWrapped(out,
                 "wintally: the share of 100000 two-player deals won with each hand name, in percent, standard poker "
                 "(a split pot counted under the name both hands share)");
    for (const ExactBlock& block :
         exact::wintallyBlocks(exact::boardTally(RuleSet::Standard), exact::standardFlopTally()))
        printBlock(catalog::Program::Wintally, block, out);
}

// The starts as the program takes them (the catalog's rules), each against
// one random hand on the flop.
void printStarts(catalog::Program program, std::ostream& out) {
    const std::string name = catalog::nameOf(program);
    printWrapped(out, name +
                          ": each start's win, tie and equity heads-up on the flop, in percent, standard poker; sd: "
                          "the spread of the win percentage over the 999 deals a start counts");
    // The 3 is the number of board cards, the flop, which with two hole cards makes the five-card
    // game.
    const std::vector<exact::ClassOdds>& classes = exact::classOdds(RuleSet::Standard, 3);
    out << "  starts" << std::endl;
    out << "    line          win         tie      equity          sd" << std::endl;
    double win = 0;
    double equity = 0;
    int starts = 0;
    // The class found for a start is dereferenced untested, so every start the program takes must
    // belong to a class in this list.
    for (const auto [first, second] : exact::programStarts(program)) {
        // Every pair of a class fares as the class: relabelling the kinds
        // turns one into another.
        const exact::ClassOdds& odds = *exact::classNamed(classes, exact::classOf(first, second));
        // win() is a percentage, and the spread needs a share: it is the binomial deviation,
        // sqrt(p(1 - p) / n), turned back into percent. A start that wins 50 percent over 999
        // deals gets 100 * sqrt(0.25 / 999), about 1.58.
        const double chance = odds.win() / 100;
        out << "    " << std::left << std::setw(8) << exact::cardOf(first).code + "," + exact::cardOf(second).code
            << std::right << std::setw(9) << odds.win() << std::setw(12) << odds.tie() << std::setw(12)
            << odds.equity(RuleSet::Standard) << std::setw(12)
            << 100 * std::sqrt(chance * (1 - chance) / exact::countedDeals) << std::endl;
        // The starts are summed without weights, so the averages below count a start once, however
        // many pairs its class holds.
        win += odds.win();
        equity += odds.equity(RuleSet::Standard);
        ++starts;
    }
    // The averages divide by the number of starts, so this function is for programs that have
    // some; printStandardValues tests that before the call.
    out << "  summary" << std::endl;
    out << "    Combinations " << starts << ": average win " << win / starts << ", average equity " << equity / starts
        << std::endl;
}

// The tables as data: each block of a program's table, the seven-card
// hands, the starts on the flop and their summary.
Table blockTable(catalog::Program program, RuleSet game, const ExactBlock& block) {
    // The same three tests as in printBlock, so that the data has the extra columns exactly where
    // the text has them.
    const bool starts = block.title == "starts";
    const bool worth = starts && program == catalog::Program::Duoworth;
    const bool above = starts && program != catalog::Program::Duotally;
    // The rules, program and block go along as properties of the table, since tables of several
    // programs can end up in one output and must still be told apart.
    Table table{"values",
                {{"rules", rulesName(game)},
                 {"program", catalog::nameOf(program)},
                 {"block", block.title},
                 {"estimate", false}},
                {"line"},
                {}};
    if (worth) table.columns.emplace_back("value");
    table.columns.insert(table.columns.end(), {"exact", "sd"});
    if (above) table.columns.emplace_back("above_50");
    // Cells are appended in the order of the column names above and under the same conditions,
    // which keeps a row as long as the heading. The numbers go in as doubles, not as the rounded
    // text printBlock writes.
    for (const ExactLine& line : block.lines) {
        std::vector<Cell> row = {line.label};
        if (worth) row.emplace_back(startValue(line.label));
        row.insert(row.end(), {line.mean, line.sd});
        if (above) row.emplace_back(line.chanceAbove50);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// `game` only labels the table. The caller must pass a tally counted under the same rules, or the
// label would not match the counts.
Table sevenCardHandsTable(RuleSet game, const exact::PairTally& boards) {
    constexpr std::int64_t pairsOfSevenCards = 21;
    Table table{
        "seven-card hands",
        {{"rules", rulesName(game)}, {"program", catalog::nameOf(catalog::Program::Handcensus)}, {"estimate", false}},
        {"name", "hands"},
        {}};
    for (int rank = exact::RoyalFlush; rank >= exact::HighCard; --rank) {
        // The name and the count are given explicit types, so the cells hold a string and a 64-bit
        // integer.
        table.rows.push_back({std::string(exact::rankName(rank)),
                              std::int64_t{boards.pairs[static_cast<std::size_t>(rank)] / pairsOfSevenCards}});
    }
    return table;
}

// The data form of printStarts, with the same lookup, spread and unweighted sums; it appends two
// tables, the starts and then their summary, and leaves those already in the list alone.
void addStartsTables(catalog::Program program, std::vector<Table>& tables) {
    const std::vector<exact::ClassOdds>& classes = exact::classOdds(RuleSet::Standard, 3);
    const std::pair<std::string, Cell> rules = {"rules", rulesName(RuleSet::Standard)};
    const std::pair<std::string, Cell> name = {"program", catalog::nameOf(program)};
    Table starts{"starts", {rules, name, {"estimate", false}}, {"line", "win", "tie", "equity", "sd"}, {}};
    double win = 0;
    double equity = 0;
    std::int64_t count = 0;
    for (const auto [first, second] : exact::programStarts(program)) {
        const exact::ClassOdds& odds = *exact::classNamed(classes, exact::classOf(first, second));
        const double chance = odds.win() / 100;
        starts.rows.push_back({exact::cardOf(first).code + "," + exact::cardOf(second).code, odds.win(), odds.tie(),
                               odds.equity(RuleSet::Standard),
                               100 * std::sqrt(chance * (1 - chance) / exact::countedDeals)});
        win += odds.win();
        equity += odds.equity(RuleSet::Standard);
        ++count;
    }
    tables.push_back(std::move(starts));
    // The averages need a floating-point divisor, while the count itself stays an integer cell.
    const auto shown = static_cast<double>(count);
    tables.push_back({"summary",
                      {rules, name, {"estimate", false}},
                      {"combinations", "average_win", "average_equity"},
                      {{count, win / shown, equity / shown}}});
}

}  // namespace

bool printValues(std::string_view program, std::ostream& out) {
    const auto named = catalog::statisticsProgramNamed(program);
    if (!named) return false;
    // at() throws when a program has no introduction, so a new statistics program needs an entry
    // in that map before its table can be printed.
    printWrapped(out, std::string(program) + ": " + introductions.at(*named));
    if (*named == catalog::Program::Handcensus) printSevenCardHands(exact::boardTally(RuleSet::These), out);
    for (const ExactBlock& block : exact::exactValues(program)) printBlock(*named, block, out);
    out << std::endl;
    return true;
}

bool printStandardValues(std::string_view program, std::ostream& out) {
    // An unknown name gives an empty optional, which equals no program, so it passes this test and
    // is turned down below before anything is written.
    if (catalog::statisticsProgramNamed(program) == catalog::Program::Twinodds) {
        printWrapped(out,
                     "twinodds deals no hand to judge (it waits for a pair in two cards): its table is the same "
                     "under both rule sets");
        return printValues(program, out);
    }
    const auto named = catalog::statisticsProgramNamed(program);
    if (!named) return false;
    // The tests are independent of each other: the first two go by the program, the third by
    // whether the catalog gives it starts.
    if (*named == catalog::Program::Handcensus) printHandcensus(out);
    if (*named == catalog::Program::Wintally) printWintally(out);
    if (catalog::startsOf(*named) != catalog::Starts::None) printStarts(*named, out);
    // The blank line keeps the tables apart when the caller prints several programs in a row.
    out << std::endl;
    return true;
}

std::optional<std::vector<Table>> valuesTables(std::string_view program, RuleSet rules) {
    const auto named = catalog::statisticsProgramNamed(program);
    if (!named) return std::nullopt;
    std::vector<Table> tables;
    // twinodds deals no hand to judge: its values are the same under both.
    if (rules == RuleSet::These || *named == catalog::Program::Twinodds) {
        // Handcensus gets here only under these rules, since the other way into this branch is
        // twinodds, so the label and the tally agree.
        if (*named == catalog::Program::Handcensus)
            tables.push_back(sevenCardHandsTable(rules, exact::boardTally(RuleSet::These)));
        for (const ExactBlock& block : exact::exactValues(program)) tables.push_back(blockTable(*named, rules, block));
        return tables;
    }
    // From here on the rules are standard poker's, and the tables come in the order
    // printStandardValues prints them.
    const exact::PairTally& tally = exact::boardTally(RuleSet::Standard);
    if (*named == catalog::Program::Handcensus) {
        tables.push_back(sevenCardHandsTable(rules, tally));
        for (const ExactBlock& block : exact::handcensusBlocks(tally))
            tables.push_back(blockTable(*named, rules, block));
    }
    if (*named == catalog::Program::Wintally) {
        for (const ExactBlock& block : exact::wintallyBlocks(tally, exact::standardFlopTally()))
            tables.push_back(blockTable(*named, rules, block));
    }
    if (catalog::startsOf(*named) != catalog::Starts::None) addStartsTables(*named, tables);
    return tables;
}

}  // namespace exactodds
