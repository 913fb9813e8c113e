/*
 * Prints the exact mean and sd behind each statistics program's numbers as aligned text tables.
 * printValues finds the program's introduction, writes it, and passes each block of exactValues to
 * printBlock; handcensus first gets a table of seven-card hand counts. The program name and the
 * block title together decide which extra columns a table has.
 */
#include "exact/ValueTables.hpp"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "Card.hpp"
#include "Enumerations.hpp"
#include "exact/ExactStarts.hpp"
#include "exact/ExactValues.hpp"

namespace exact {

namespace {

// What each program's numbers are, in a line above its table.
const std::map<std::string_view, const char*> introductions = {
    {"twinodds", "the mean of 100 / (deals until a pair) over 1000 trials, per line"},
    {"wintally", "the share of 100000 two-player deals won with each hand name, in percent"},
    {"handcensus", "the share of each hand name among the 200000 hands of 100000 full deals, in percent"},
    {"duotally", "each start's win percentage over the 999 flop deals it counts, and their average"},
    {"duowinners", "each start's win percentage over 999 flop deals, and the chance it is printed (above 50)"},
    {"duoworth", "each start's value and win percentage over 999 flop deals; the chance it is above 50"},
};

// Starts at 5 so that the heading "line" fits even over a block with short labels or no lines.
std::size_t labelWidth(const ExactBlock& block) {
    std::size_t width = 5;
    for (const ExactLine& line : block.lines) width = std::max(width, line.label.size());
    return width;
}

// The label must be two cards joined by a comma. The second card's score is scaled by 100 and the
// first added: scores 0.07 and 0.12 give 12.07.
std::string startValueText(const std::string& cards) {
    const std::size_t comma = cards.find(',');
    const Card first(cards.substr(0, comma));
    const Card second(cards.substr(comma + 1));
    std::ostringstream text;
    text << first.score + second.score * 100;
    return text.str();
}

}  // namespace

void printBlock(std::string_view program, const ExactBlock& block, std::ostream& out) {
    const bool starts = block.title == "starts";
    const bool worth = starts && program == "duoworth";
    const bool above = starts && program != "duotally";
    const int width = static_cast<int>(labelWidth(block));
    out << "  " << block.title << std::endl;
    out << "    " << std::left << std::setw(width) << "line" << std::right << (worth ? "   value" : "") << std::setw(12)
        << "exact" << std::setw(12) << "sd" << (above ? "      above 50" : "") << std::endl;
    for (const ExactLine& line : block.lines) {
        // std::left stays in force until changed, so std::right is restored here for the number
        // columns, while setw must be repeated for each field.
        out << "    " << std::left << std::setw(width) << line.label << std::right;
        if (worth) out << std::setw(8) << startValueText(line.label);
        out << std::setw(12) << line.mean << std::setw(12) << line.sd;
        // Two spaces and a width of 12 make 14 characters, the length of the "above 50" heading
        // with its padding.
        if (above) out << "  " << std::setw(12) << line.chanceAbove50;
        out << std::endl;
    }
}

void printSevenCardHands(const PairTally& boards, std::ostream& out) {
    constexpr std::int64_t sevenCardHands = 133784560;
    // A seven-card hand splits into two hole cards and five board cards in 7 * 6 / 2 = 21 ways, so
    // the tally holds it 21 times.
    constexpr std::int64_t pairsOfSevenCards = 21;
    out << "  seven-card hands of each name, of " << sevenCardHands << std::endl;
    // Goes from the best hand down; the ranks must be consecutive integers, as each also indexes
    // boards.pairs.
    for (int rank = RoyalFlush; rank >= HighCard; --rank) {
        out << "    " << std::left << std::setw(14) << rankName(rank) << std::right << std::setw(10)
            << boards.pairs[static_cast<std::size_t>(rank)] / pairsOfSevenCards << std::endl;
    }
}

bool printValues(std::string_view program, std::ostream& out) {
    const auto introduction = introductions.find(program);
    if (introduction == introductions.end()) return false;
    out << program << ": " << introduction->second << std::endl;
    if (program == "handcensus") printSevenCardHands(internal::boardTally(), out);
    for (const ExactBlock& block : exactValues(program)) printBlock(program, block, out);
    out << std::endl;
    return true;
}

}  // namespace exact
