#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>

#include "exact/judges/Showdown.hpp"
#include "exact/walks/Enumerations.hpp"
#include "exact/walks/KindSweep.hpp"

// Every hole pair against one random hand over a set of community cards,
// through the sweep of the kinds of pair (KindSweep): integer counts,
// summed with weights.
namespace exact::internal {

struct PairOdds {
    // Per pair (pairIndex): the deals (community cards, the other hand) it
    // can be dealt in, those it holds the higher value, and the equal ones.
    std::array<std::int64_t, pairCount> deals{};
    std::array<std::int64_t, pairCount> wins{};
    std::array<std::int64_t, pairCount> ties{};

    void add(const PairOdds& other);
};

// The 169 start classes as a 13 by 13 grid of numbers' places (0 for the 2):
// a pair at (n, n), a suited class at (high, low), an offsuit one at
// (low, high).
inline constexpr int startClasses = numbersPerKind * numbersPerKind;
constexpr int startClass(int high, int low, bool suited) {
    return suited ? high * numbersPerKind + low : low * numbersPerKind + high;
}

// The same counts per start class, summed over its pairs.
struct ClassCounts {
    std::array<std::int64_t, startClasses> deals{};
    std::array<std::int64_t, startClasses> wins{};
    std::array<std::int64_t, startClasses> ties{};

    void add(const ClassCounts& other);
};

// Working space for one thread.
struct PairSweep {
    KindSweep kinds;
};

// The deals of one set of community cards, no hand holding a dead card,
// added `weight` times.
void addCommunity(RuleSet game, CardMask community, CardMask dead, std::int64_t weight, PairSweep& sweep,
                  PairOdds& odds);

// The same per start class, with no dead card; the orders of the pairs of
// numbers from `every` where it has them.
void addCommunity(RuleSet game, CardMask community, std::int64_t weight, PairSweep& sweep, ClassCounts& counts,
                  const NumberOrders* every = nullptr);

// Every community set of `cards` cards (1 to 5) whose lowest card is
// `first`, one of each set that differs only by a relabelling of the
// kinds, with the number of sets it stands for.
void forEachCommunity(int cards, int first, const std::function<void(CardMask, std::int64_t)>& visit);

// The 13-bit lanes of at most five numbers by their count of numbers, each
// list rising.
struct LanesBySize {
    std::array<std::array<std::uint16_t, 1287>, 6> lanes{};  // 1287 = 13 choose 5, the most
    std::array<int, 6> count{};
};
constexpr LanesBySize lanesBySizeTable() {
    LanesBySize table;
    for (unsigned lane = 0; lane < (1U << numbersPerKind); ++lane) {
        const auto size = static_cast<std::size_t>(std::popcount(lane));
        if (size <= 5)
            table.lanes[size][static_cast<std::size_t>(table.count[size]++)] = static_cast<std::uint16_t>(lane);
    }
    return table;
}
inline constexpr LanesBySize lanesBySize = lanesBySizeTable();

// The sets of community cards of forEachCommunity over every first card,
// in another order, made lane by lane: each kind's lane no higher than the
// one before, so that no set is looked at that is not visited. Those of
// `cards` cards whose first kind's lane is `first`:
template <typename Visit>
void forEveryCommunitySetFrom(int cards, CardMask first, const Visit& visit) {
    std::array<CardMask, 4> lanes{first, 0, 0, 0};
    const auto weightOf = [&] {
        std::int64_t weight = 24;
        std::int64_t run = 1;
        for (std::size_t i = 1; i <= lanes.size(); ++i) {
            if (i < lanes.size() && lanes[i] == lanes[i - 1]) {
                weight /= ++run;
                continue;
            }
            run = 1;
        }
        return weight;
    };
    const auto from = [&](const auto& self, std::size_t kind, int left, CardMask highest, CardMask community) -> void {
        for (int size = kind == 3 ? left : 0; size <= left; ++size) {
            const auto& list = lanesBySize.lanes[static_cast<std::size_t>(size)];
            for (int i = 0;
                 i < lanesBySize.count[static_cast<std::size_t>(size)] && list[static_cast<std::size_t>(i)] <= highest;
                 ++i) {
                const CardMask lane = list[static_cast<std::size_t>(i)];
                lanes[kind] = lane;
                const CardMask with = community | lane << (16 * kind);
                if (kind == 3) {
                    visit(with, weightOf());
                } else {
                    self(self, kind + 1, left - size, lane, with);
                }
            }
        }
    };
    from(from, 1, cards - std::popcount(first), first, first);
}

// The first kind's lanes a set of `cards` cards can have: every lane of 1
// to `cards` numbers, by the index from 0 to firstLanes(cards) - 1.
constexpr int firstLanes(int cards) {
    int count = 0;
    for (int size = 1; size <= cards; ++size) count += lanesBySize.count[static_cast<std::size_t>(size)];
    return count;
}
constexpr CardMask firstLane(int cards, int index) {
    for (int size = 1; size <= cards; ++size) {
        const int count = lanesBySize.count[static_cast<std::size_t>(size)];
        if (index < count) return lanesBySize.lanes[static_cast<std::size_t>(size)][static_cast<std::size_t>(index)];
        index -= count;
    }
    return 0;
}

// All of them.
template <typename Visit>
void forEveryCommunitySet(int cards, const Visit& visit) {
    for (int index = 0; index < firstLanes(cards); ++index)
        forEveryCommunitySetFrom(cards, firstLane(cards, index), visit);
}

// Every start class against a random hand over every community set of
// `cards` cards (3, the flop, or 5, the full board), one of each set that
// differs only by a relabelling of the kinds, weighted by its number: exact
// for the sums over a class, which relabelling leaves as it is.
ClassCounts againstAnyOver(RuleSet game, int cards);

}  // namespace exact::internal
