#include "exact/laws/PairTally.hpp"

namespace exact {

namespace {

// Ordered deals of two disjoint pairs, both from a set of n pairs in which
// card c lies in perCard[c] of them: all n * n ordered choices, less those
// sharing a card (each pair with itself is counted once per card it has, so
// twice, in the squares).
std::int64_t disjointDeals(std::int64_t n, const std::array<std::int64_t, deckSize>& perCard) {
    std::int64_t sharing = 0;
    for (const std::int64_t m : perCard) sharing += m * m;
    return n * n - sharing + n;
}

}  // namespace

void PairTally::add(const std::vector<JudgedPair>& judged, std::int64_t weight) {
    std::array<std::array<std::int64_t, deckSize>, rankCount + 1> perCard{};
    std::array<std::int64_t, rankCount + 1> count{};
    for (const JudgedPair& pair : judged) {
        count[static_cast<std::size_t>(pair.rank)] += 1;
        perCard[static_cast<std::size_t>(pair.rank)][static_cast<std::size_t>(pair.first)] += 1;
        perCard[static_cast<std::size_t>(pair.rank)][static_cast<std::size_t>(pair.second)] += 1;
    }
    std::array<std::int64_t, deckSize> atMostPerCard{};
    std::int64_t atMost = 0;
    for (std::size_t rank = 1; rank < count.size(); ++rank) {
        atMost += count[rank];
        for (std::size_t card = 0; card < deckSize; ++card) atMostPerCard[card] += perCard[rank][card];
        pairs[rank] += weight * count[rank];
        bothSame[rank] += weight * disjointDeals(count[rank], perCard[rank]);
        bothAtMost[rank] += weight * disjointDeals(atMost, atMostPerCard);
    }
}

void PairTally::add(const PairTally& other) {
    for (std::size_t rank = 0; rank <= rankCount; ++rank) {
        pairs[rank] += other.pairs[rank];
        bothSame[rank] += other.bothSame[rank];
        bothAtMost[rank] += other.bothAtMost[rank];
    }
}

}  // namespace exact
