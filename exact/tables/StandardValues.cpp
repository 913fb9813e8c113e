/*
 * Tallies how every two-card holding fares under standard rules, over five-card boards and over
 * three-card flops. One routine does both: it splits the community sets into tasks, judges all
 * pairs beside each set and merges the partial tallies. Each result is kept after its first use,
 * so later callers share it.
 */
#include "exact/tables/StandardValues.hpp"

#include <vector>

#include "exact/tables/BoardTallies.hpp"
#include "exact/walks/AgainstAny.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/Kept.hpp"
#include "exact/walks/Parallel.hpp"

namespace exact::internal {

// A straight flush whose low four bits are 10 becomes RoyalFlush; any other value moves up one, so
// category 3 gives 4.
int standardRank(standard::HandValue value) {
    const int category = standard::categoryOf(value);
    if (category == standard::StraightFlush && (value & 0xF) == 10) return RoyalFlush;
    return category + 1;
}

namespace {

// Every pair of the cards left beside each community set of `cards` cards,
// judged, into one tally.
PairTally tallyOver(int cards) {
    const auto work = [cards](int first, PairTally& tally) {
        std::vector<JudgedPair> judged;
        forEachCommunity(cards, first, [&](CardMask community, std::int64_t weight) {
            judged.clear();
            const PairJudge pairJudge(community, RuleSet::Standard);
            for (int a = 0; a < deckSize; ++a) {
                if ((community & cardBit(a)) != 0) continue;
                for (int b = a + 1; b < deckSize; ++b) {
                    if ((community & cardBit(b)) != 0) continue;
                    // With b above a, each pair enters once: 47 cards beside a board give 1081
                    // pairs, 49 beside a flop 1176.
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

const PairTally& boardTally(RuleSet game) {
    return game == RuleSet::Standard ? internal::standardBoardTally() : internal::boardTally();
}

// The internal:: qualifier is needed: without it this function would call itself.
const PairTally& standardFlopTally() { return internal::standardFlopTally(); }

}  // namespace exact
