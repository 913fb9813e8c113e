#include "StandardValues.hpp"

#include <bit>
#include <vector>

#include "AgainstAny.hpp"
#include "Enumerations.hpp"
#include "Parallel.hpp"
#include "exact/BoardTallies.hpp"

namespace exact::internal {

int standardRank(standard::HandValue value) {
    const int category = standard::categoryOf(value);
    if (category == standard::StraightFlush && (value & 0xF) == 10) return RoyalFlush;
    return category + 1;
}

namespace {

// Standard poker split in two for PairJudge: a kind of five or more cards
// makes a flush or a straight flush; the counts of numbers make the rest.
const LaneRanks& standardLaneRanks() {
    static const LaneRanks table = [] {
        LaneRanks ranks{};
        for (std::size_t lane = 0; lane < ranks.size(); ++lane) {
            if (std::popcount(lane) < 5) continue;
            const unsigned top = standard::judged::straightTop(static_cast<unsigned>(lane));
            ranks[lane] = static_cast<std::uint8_t>(top == 10 ? RoyalFlush : top != 0 ? StraightFlush : Flush);
        }
        return ranks;
    }();
    return table;
}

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

PairJudge standardPairJudge(CardMask community) {
    return PairJudge(community, standardLaneRanks(), standardNumberRank);
}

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

}  // namespace

const PairTally& standardBoardTally() {
    static const PairTally tally = tallyOver(5);
    return tally;
}

const PairTally& standardFlopTally() {
    static const PairTally tally = tallyOver(3);
    return tally;
}

}  // namespace exact::internal

namespace exact {

const PairTally& boardTally(Game game) {
    return game == Game::Standard ? internal::standardBoardTally() : internal::boardTally();
}

const PairTally& standardFlopTally() { return internal::standardFlopTally(); }

}  // namespace exact
