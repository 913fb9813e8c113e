#include "exact/walks/AgainstAny.hpp"

#include <algorithm>
#include <bit>
#include <functional>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Parallel.hpp"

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

void addCommunity(RuleSet game, CardMask community, CardMask dead, std::int64_t weight, PairSweep& sweep,
                  PairOdds& odds) {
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
            odds.deals[pair] += weight * kinds.others();
            odds.wins[pair] += weight * kind.wins;
            odds.ties[pair] += weight * kind.ties;
        }
    }
}

namespace {

// The start classes of a kind of pair, by its two card classes: a pair of
// one number, two cards of the kind of three or more (suited), one of them
// (offsuit), or neither, split between the suited class (first) and the
// offsuit one (second) by the kinds their two numbers are both left in.
struct KindClasses {
    std::uint8_t x = 0;  // the two numbers
    std::uint8_t y = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    bool split = false;
};

constexpr std::array<KindClasses, std::size_t{cardClasses} * cardClasses> kindClassesTable() {
    std::array<KindClasses, std::size_t{cardClasses} * cardClasses> table{};
    for (int low = 0; low < cardClasses; ++low) {
        for (int high = 0; high < cardClasses; ++high) {
            const int x = low % numbersPerKind;
            const int y = high % numbersPerKind;
            const bool lowOfTheKind = low >= numbersPerKind;
            const bool highOfTheKind = high >= numbersPerKind;
            KindClasses& to = table[static_cast<std::size_t>(low) * cardClasses + static_cast<std::size_t>(high)];
            to.x = static_cast<std::uint8_t>(x);
            to.y = static_cast<std::uint8_t>(y);
            const int higher = std::max(x, y);
            const int lower = std::min(x, y);
            int first = startClass(higher, lower, false);
            if (x == y) first = startClass(x, x, false);
            if (x != y && lowOfTheKind && highOfTheKind) first = startClass(higher, lower, true);
            to.split = x != y && !lowOfTheKind && !highOfTheKind;
            if (to.split) first = startClass(higher, lower, true);
            to.first = static_cast<std::uint8_t>(first);
            to.second = static_cast<std::uint8_t>(to.split ? startClass(higher, lower, false) : first);
        }
    }
    return table;
}

constexpr std::array<KindClasses, std::size_t{cardClasses}* cardClasses> kindClasses = kindClassesTable();

// The bits of a set of four kinds.
constexpr std::array<int, 16> bitsOf = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

}  // namespace

void addCommunity(RuleSet game, CardMask community, std::int64_t weight, PairSweep& sweep, ClassCounts& counts,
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
    const std::int64_t others = kinds.others();
    for (const PairKind& kind : kinds) {
        const KindClasses& to =
            kindClasses[static_cast<std::size_t>(kind.low) * cardClasses + static_cast<std::size_t>(kind.high)];
        // Two adds whatever the kind, the second of no pairs where the kind
        // is of one class alone.
        const int suited = bitsOf[~(taken[to.x] | taken[to.y]) & 0xFU];
        const std::int64_t first = weight * (to.split ? suited : kind.pairs);
        const std::int64_t second = weight * (to.split ? kind.pairs - suited : 0);
        const auto one = static_cast<std::size_t>(to.first);
        const auto other = static_cast<std::size_t>(to.second);
        counts.deals[one] += first * others;
        counts.wins[one] += first * kind.wins;
        counts.ties[one] += first * kind.ties;
        counts.deals[other] += second * others;
        counts.wins[other] += second * kind.wins;
        counts.ties[other] += second * kind.ties;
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
    chosen[depth] = first;
    while (depth > 0) {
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
        if (const std::int64_t weight = boardWeight(masks[depth])) visit(masks[depth], weight);
    }
}

ClassCounts againstAnyOver(RuleSet game, int cards) {
    // Shared by the workers, which only read it.
    NumberOrders every;
    every.addEvery(game, cards);
    // A task for each first kind's lane, with working space of its own.
    const auto work = [&](int first, ClassCounts& counts) {
        PairSweep sweep;
        forEveryCommunitySetFrom(cards, firstLane(cards, first), [&](CardMask community, std::int64_t weight) {
            addCommunity(game, community, weight, sweep, counts, &every);
        });
    };
    return inParallel<ClassCounts>(firstLanes(cards), work,
                                   [](ClassCounts& sum, const ClassCounts& part) { sum.add(part); });
}

}  // namespace exact::internal
