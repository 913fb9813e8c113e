/*
 * Counts wins, ties and deals of two-card hands against one random other hand, over sets of
 * community cards. For each set a KindSweep groups the pairs left into kinds that share one
 * result, and the two addCommunity forms spread those results either over single pairs or over
 * start classes. againstAnyOver runs the class form in parallel on representative sets, each
 * weighted by the number of sets it stands for, and sums the workers' counts. The working space in
 * PairSweep is overwritten by each sweep, so no two threads may share one.
 */
#include "AgainstAny.hpp"

#include <algorithm>
#include <bit>
#include <functional>

#include "Parallel.hpp"
#include "exact/Vocabulary.hpp"

namespace exact::internal {

void PairOdds::add(const PairOdds& other) {
    for (std::size_t i = 0; i < pairCount; ++i) {
        deals[i] += other.deals[i];
        wins[i] += other.wins[i];
        ties[i] += other.ties[i];
    }
}

void ClassCounts::add(const ClassCounts& other) {
    for (std::size_t i = 0; i < startClasses; ++i) {
        deals[i] += other.deals[i];
        wins[i] += other.wins[i];
        ties[i] += other.ties[i];
    }
}

// Adds to odds without clearing it, so calls for successive community sets accumulate. A card with
// a negative class is skipped, and b starts above a so that each pair is counted once.
void addCommunity(Game game, CardMask community, CardMask dead, std::int64_t weight, PairSweep& sweep, PairOdds& odds) {
    KindSweep& kinds = sweep.kinds;
    kinds.sweep(game, community, dead);
    const PairKind* const first = kinds.begin();
    for (int a = 0; a < deckSize; ++a) {
        const int classOfA = kinds.classOf(a);
        if (classOfA < 0) continue;
        for (int b = a + 1; b < deckSize; ++b) {
            const int classOfB = kinds.classOf(b);
            if (classOfB < 0) continue;
            const PairKind& kind = first[kinds.kindOf(classOfA, classOfB)];
            const auto pair = static_cast<std::size_t>(pairIndex(a, b));
            // The number of opposing hands is the same for every pair left on this community, so
            // it does not depend on the kind.
            odds.deals[pair] += weight * kinds.others();
            odds.wins[pair] += weight * kind.wins;
            odds.ties[pair] += weight * kind.ties;
        }
    }
}

void addCommunity(Game game, CardMask community, std::int64_t weight, PairSweep& sweep, ClassCounts& counts,
                  const NumberOrders* every) {
    KindSweep& kinds = sweep.kinds;
    kinds.sweep(game, community, 0, every);
    // Per number, the kinds other than the kind of three or more in which
    // its card is not left, as bits: the pairs of two numbers of the same
    // such kind are the suited ones of a kind of pair with no card of it.
    std::array<unsigned, numbersPerKind> taken{};
    for (int kind = 0; kind < 4; ++kind) {
        const CardMask lane = kind == kinds.flushKind() ? 0 : laneOf(kinds.left(), kind);
        for (std::size_t number = 0; number < taken.size(); ++number)
            taken[number] |= ((lane >> number) & 1) != 0 ? 0 : 1U << kind;
    }
    // The bits of a set of four kinds.
    constexpr std::array<int, 16> bitsOf = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    const std::int64_t others = weight * kinds.others();
    // A kind's wins and ties are those of a single pair, hence the factor `pairs`; `others`
    // already carries the weight.
    const auto add = [&](int at, std::int64_t pairs, const PairKind& kind) {
        const auto index = static_cast<std::size_t>(at);
        counts.deals[index] += pairs * others;
        counts.wins[index] += weight * pairs * kind.wins;
        counts.ties[index] += weight * pairs * kind.ties;
    };
    for (const PairKind& kind : kinds) {
        const bool lowOfTheKind = kind.low >= numbersPerKind;
        const bool highOfTheKind = kind.high >= numbersPerKind;
        const int x = kind.low % numbersPerKind;
        const int y = kind.high % numbersPerKind;
        const int high = std::max(x, y);
        const int low = std::min(x, y);
        if (x == y) {
            // Two cards of one number always differ in kind, so no suited share has to be split
            // off.
            add(startClass(x, x, false), kind.pairs, kind);
        } else if (lowOfTheKind && highOfTheKind) {
            add(startClass(high, low, true), kind.pairs, kind);
        } else if (lowOfTheKind || highOfTheKind) {
            add(startClass(high, low, false), kind.pairs, kind);
        } else {
            // A suited pair needs one kind in which both numbers are left. With x taken in kind 0
            // and y in kind 1, the union is 0011, its complement 1100, and bitsOf gives 2 suited
            // pairs; the rest of kind.pairs are offsuit.
            const int suited =
                bitsOf[~(taken[static_cast<std::size_t>(x)] | taken[static_cast<std::size_t>(y)]) & 0xFU];
            if (suited != 0) add(startClass(high, low, true), suited, kind);
            if (kind.pairs != suited) add(startClass(high, low, false), kind.pairs - suited, kind);
        }
    }
}

void forEachCommunity(int cards, int first, const std::function<void(CardMask, std::int64_t)>& visit) {
    int chosen[5] = {first, 0, 0, 0, 0};
    CardMask masks[5] = {cardBit(first), 0, 0, 0, 0};
    if (cards == 1) {
        if (const std::int64_t weight = boardWeight(masks[0])) visit(masks[0], weight);
        return;
    }
    int depth = 1;
    // The loop increments before use, so starting at `first` makes the second card first + 1 and
    // keeps the cards ascending.
    chosen[depth] = first;
    while (depth > 0) {
        // Leaves room for the higher cards still to come: with five cards, position 1 stops at
        // index 48, before 49, 50 and 51.
        if (++chosen[depth] >= deckSize - (cards - 1 - depth)) {
            --depth;
            continue;
        }
        masks[depth] = masks[depth - 1] | cardBit(chosen[depth]);
        if (depth + 1 < cards) {
            ++depth;
            chosen[depth] = chosen[depth - 1];
            continue;
        }
        // A weight of 0 means the set is passed over, its deals being carried by another set's
        // weight.
        if (const std::int64_t weight = boardWeight(masks[depth])) visit(masks[depth], weight);
    }
}

ClassCounts againstAnyOver(Game game, int cards) {
    // Shared by the workers, which only read it.
    NumberOrders every;
    every.addEvery(game, cards);
    struct Part {
        PairSweep sweep;
        ClassCounts counts;
    };
    // A task for each first kind's lane.
    const auto work = [&](int first, Part& part) {
        forEveryCommunitySetFrom(cards, firstLane(cards, first), [&](CardMask community, std::int64_t weight) {
            addCommunity(game, community, weight, part.sweep, part.counts, &every);
        });
    };
    const Part total =
        inParallel<Part>(firstLanes(cards), work, [](Part& sum, const Part& part) { sum.counts.add(part.counts); });
    return total.counts;
}

}  // namespace exact::internal
