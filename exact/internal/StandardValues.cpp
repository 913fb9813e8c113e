#include "StandardValues.hpp"

#include <bit>
#include <cmath>
#include <iomanip>
#include <vector>

#include "AgainstAny.hpp"
#include "Kept.hpp"
#include "Parallel.hpp"
#include "exact/ClassTable.hpp"
#include "exact/ExactStarts.hpp"
#include "exact/ExactValues.hpp"
#include "exact/ValueTables.hpp"

namespace exact::internal {

int standardRank(standard::HandValue value) {
    const int category = standard::categoryOf(value);
    if (category == standard::StraightFlush && (value & 0xF) == 10) return RoyalFlush;
    return category + 1;
}

namespace {

// Standard poker split in two for PairJudge: a kind of five or more cards
// makes a flush or a straight flush; the counts of numbers make the rest.
// Made by the compiler.
constexpr LaneRanks standardLaneRanksTable() {
    LaneRanks ranks{};
    for (std::size_t lane = 0; lane < ranks.size(); ++lane) {
        if (std::popcount(lane) < 5) continue;
        const unsigned top = standard::judged::straightTop(static_cast<unsigned>(lane));
        ranks[lane] = static_cast<std::uint8_t>(top == 10 ? RoyalFlush : top != 0 ? StraightFlush : Flush);
    }
    return ranks;
}

constexpr LaneRanks standardLaneRanks = standardLaneRanksTable();

int standardNumberRank(const NumberCounts& counts) {
    const bool twoNumbersTwice = (counts.twice & (counts.twice - 1)) != 0;
    if (counts.four != 0) return FourOfAKind;
    if (counts.thrice != 0 && twoNumbersTwice) return FullHouse;
    if (hasRun(counts.once, Rules::AceAlsoLow)) return Straight;
    if (counts.thrice != 0) return ThreeOfAKind;
    if (twoNumbersTwice) return TwoPair;
    return counts.twice != 0 ? OnePair : HighCard;
}

}  // namespace

PairJudge standardPairJudge(CardMask community) { return PairJudge(community, standardLaneRanks, standardNumberRank); }

namespace {

// Every pair of the cards left beside each community set of `cards` cards,
// judged, into one tally.
PairTally tallyOver(int cards) {
    const auto work = [cards](int first, PairTally& tally) {
        std::vector<JudgedPair> judged;
        forEachCommunity(cards, first, [&](CardMask community, std::int64_t weight) {
            judged.clear();
            const PairJudge pairJudge = standardPairJudge(community);
            for (int a = 0; a < deckSize; ++a) {
                if ((community & cardBit(a)) != 0) continue;
                for (int b = a + 1; b < deckSize; ++b) {
                    if ((community & cardBit(b)) != 0) continue;
                    judged.push_back({a, b, pairJudge.rank(a, b)});
                }
            }
            tally.add(judged, weight);
        });
    };
    return inParallel<PairTally>(deckSize, work, [](PairTally& total, const PairTally& part) { total.add(part); });
}

void printHandcensus(std::ostream& out) {
    const PairTally& tally = standardBoardTally();
    out << "handcensus: the share of each hand name among the 200000 hands of 100000 full deals, in percent, "
           "standard poker"
        << std::endl;
    printSevenCardHands(tally, out);
    for (const ExactBlock& block : handcensusBlocks(tally)) printBlock("handcensus", block, out);
}

void printWintally(std::ostream& out) {
    out << "wintally: the share of 100000 two-player deals won with each hand name, in percent, standard poker (a "
           "split pot counted under the name both hands share)"
        << std::endl;
    for (const ExactBlock& block : wintallyBlocks(standardBoardTally(), standardFlopTally()))
        printBlock("wintally", block, out);
}

// The starts as the program takes them: for duotally and duowinners a C or
// S card with a D or H card, for duoworth every ordered pair of two
// different cards; each against one random hand on the flop.
void printStarts(std::string_view program, std::ostream& out) {
    out << program
        << ": each start's win, tie and equity heads-up on the flop, in percent, standard poker; sd: the spread of "
           "the win percentage over the 999 deals a start counts"
        << std::endl;
    const std::vector<ClassOdds>& classes = classOdds(Game::Standard, 3);
    const bool all = program == "duoworth";
    out << "  starts" << std::endl;
    out << "    line          win         tie      equity          sd" << std::endl;
    double win = 0;
    double equity = 0;
    int starts = 0;
    for (int first = 0; first < deckSize; ++first) {
        if (!all && (first / numbersPerKind) % 2 != 0) continue;
        for (int second = 0; second < deckSize; ++second) {
            if (all ? second == first : (second / numbersPerKind) % 2 == 0) continue;
            // Every pair of a class fares as the class: relabelling the kinds
            // turns one into another.
            const ClassOdds& odds = *classNamed(classes, classOf(first, second));
            const double chance = odds.win() / 100;
            out << "    " << std::left << std::setw(8) << cardOf(first).code + "," + cardOf(second).code << std::right
                << std::setw(9) << odds.win() << std::setw(12) << odds.tie() << std::setw(12)
                << odds.equity(Game::Standard) << std::setw(12) << 100 * std::sqrt(chance * (1 - chance) / countedDeals)
                << std::endl;
            win += odds.win();
            equity += odds.equity(Game::Standard);
            ++starts;
        }
    }
    out << "  summary" << std::endl;
    out << "    Combinations " << starts << ": average win " << win / starts << ", average equity " << equity / starts
        << std::endl;
}

}  // namespace

namespace {

// standardBoardTally's and standardFlopTally's counts.
constinit Kept<PairTally> keptBoards;
constinit Kept<PairTally> keptFlops;

}  // namespace

const PairTally& standardBoardTally() {
    return keptBoards.get([] { return tallyOver(5); });
}

const PairTally& standardFlopTally() {
    return keptFlops.get([] { return tallyOver(3); });
}

bool printStandardValues(std::string_view program, std::ostream& out) {
    if (program == "twinodds") {
        out << "twinodds deals no hand to judge (it waits for a pair in two cards): its table is the same under "
               "both rule sets"
            << std::endl;
        return printValues(program, out);
    }
    if (program == "handcensus") printHandcensus(out);
    if (program == "wintally") printWintally(out);
    if (program.starts_with("duo")) printStarts(program, out);
    if (program != "handcensus" && program != "wintally" && program != "duotally" && program != "duowinners" &&
        program != "duoworth")
        return false;
    out << std::endl;
    return true;
}

}  // namespace exact::internal
