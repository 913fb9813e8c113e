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

namespace {

// A card as the hands of one set of community cards see it: its number,
// and whether it is of the kind that holds three or more of them (the only
// kind a hand can make five of). Two pairs of the same two such cards have
// the same value in either game, so each is judged once.
constexpr int cardKinds = 2 * numbersPerKind;
constexpr int pairKinds = cardKinds * cardKinds;

int flushKindOf(CardMask community) {
    for (int kind = 0; kind < 4; ++kind) {
        if (std::popcount(static_cast<unsigned>(laneOf(community, kind))) >= 3) return kind;
    }
    return -1;
}

}  // namespace

void addCommunity(Game game, CardMask community, CardMask dead, std::int64_t weight, PairSweep& sweep, PairOdds& odds) {
    const int flushKind = flushKindOf(community);
    int left[deckSize];
    int kindOf[deckSize];
    int count = 0;
    for (int card = 0; card < deckSize; ++card) {
        if (((community | dead) & cardBit(card)) != 0) continue;
        kindOf[count] = card % numbersPerKind + (card / numbersPerKind == flushKind ? numbersPerKind : 0);
        left[count++] = card;
    }
    // Every pair with its kind; each kind of pair judged once.
    std::array<int, pairKinds> ofKind{};
    std::vector<PairSweep::Pair>& pairs = sweep.pairs;
    std::vector<std::uint64_t>& keys = sweep.kinds;
    pairs.clear();
    keys.clear();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const int kind = std::min(kindOf[i], kindOf[j]) * cardKinds + std::max(kindOf[i], kindOf[j]);
            pairs.push_back({kind, left[i], left[j], pairIndex(left[i], left[j])});
            if (ofKind[static_cast<std::size_t>(kind)]++ == 0) {
                keys.push_back(std::uint64_t{seatValue(game, community, left[i], left[j])} << 32 |
                               static_cast<std::uint32_t>(kind));
            }
        }
    }
    // The kinds in order of value, and the pairs after them (a counting
    // sort): each kind's pairs end where the next kind's begin.
    std::sort(keys.begin(), keys.end());
    const auto kindAt = [&](std::size_t k) { return static_cast<std::size_t>(keys[k] & 0xFFFFFFFF); };
    std::array<int, pairKinds> next;
    int at = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        next[kindAt(k)] = at;
        at += ofKind[kindAt(k)];
    }
    std::vector<PairSweep::Pair>& ordered = sweep.ordered;
    ordered.resize(pairs.size());
    for (const PairSweep::Pair& pair : pairs)
        ordered[static_cast<std::size_t>(next[static_cast<std::size_t>(pair.kind)]++)] = pair;

    const std::int64_t others = std::int64_t{count - 2} * (count - 3) / 2;
    std::array<std::int64_t, deckSize> lowerWith{};
    std::array<std::int64_t, deckSize> equalWith{};
    std::int64_t lower = 0;
    std::size_t group = 0;
    for (std::size_t k = 0; k < keys.size();) {
        // The kinds of one value make one group of pairs.
        const std::uint64_t groupValue = keys[k] >> 32;
        while (k < keys.size() && keys[k] >> 32 == groupValue) ++k;
        const auto end = static_cast<std::size_t>(next[kindAt(k - 1)]);
        const auto size = static_cast<std::int64_t>(end - group);
        for (std::size_t i = group; i < end; ++i) {
            ++equalWith[static_cast<std::size_t>(ordered[i].first)];
            ++equalWith[static_cast<std::size_t>(ordered[i].second)];
        }
        for (std::size_t i = group; i < end; ++i) {
            const auto a = static_cast<std::size_t>(ordered[i].first);
            const auto b = static_cast<std::size_t>(ordered[i].second);
            const auto pair = static_cast<std::size_t>(ordered[i].index);
            odds.deals[pair] += weight * others;
            odds.wins[pair] += weight * (lower - lowerWith[a] - lowerWith[b]);
            // The pairs of equal value that share neither card: the pair
            // itself shares both.
            odds.ties[pair] += weight * (size - equalWith[a] - equalWith[b] + 1);
        }
        for (std::size_t i = group; i < end; ++i) {
            const auto a = static_cast<std::size_t>(ordered[i].first);
            const auto b = static_cast<std::size_t>(ordered[i].second);
            lowerWith[a] += 1;
            lowerWith[b] += 1;
            equalWith[a] = 0;
            equalWith[b] = 0;
        }
        lower += size;
        group = end;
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

PairOdds againstAnyOver(Game game, int cards) {
    struct Part {
        PairSweep sweep;
        PairOdds odds;
    };
    const auto work = [&](int first, Part& part) {
        forEachCommunity(cards, first, [&](CardMask community, std::int64_t weight) {
            addCommunity(game, community, 0, weight, part.sweep, part.odds);
        });
    };
    const Part total =
        inParallel<Part>(deckSize - cards + 1, work, [](Part& sum, const Part& part) { sum.odds.add(part.odds); });
    return total.odds;
}

}  // namespace exact::internal
