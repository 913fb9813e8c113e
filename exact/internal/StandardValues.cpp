#include "StandardValues.hpp"

#include <bit>
#include <vector>

#include "AgainstAny.hpp"
#include "Enumerations.hpp"
#include "Kept.hpp"
#include "Parallel.hpp"
#include "exact/BoardTallies.hpp"

namespace exact::internal {

// Categories count from 0 and the ranks from 1, hence the added one. A straight flush whose low
// four bits hold 10 skips that step and becomes RoyalFlush, one above StraightFlush.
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

// The order of the tests decides the rank. Four of a kind goes first because 9 9 9 9 with 5 5 5
// would also pass as a full house. The straight goes before three of a kind, so 5 6 7 8 9 9 9 is a
// straight. The full house test relies on a number held three times also being set in twice: K K K
// 4 4 sets two bits there.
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
                // Starting b above a takes each unordered pair once: 1081 pairs beside a full
                // board, 1176 beside a flop.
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

}  // namespace exact::internal

namespace exact {

const PairTally& boardTally(Game game) {
    return game == Game::Standard ? internal::standardBoardTally() : internal::boardTally();
}

const PairTally& standardFlopTally() { return internal::standardFlopTally(); }

}  // namespace exact
