#include "exact/walks/Enumerations.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/Kept.hpp"
#include "exact/walks/Parallel.hpp"

namespace exact::internal {

namespace {

// Every pair of the cards left beside the community cards, judged.
void judgePairs(CardMask community, RuleSet rules, std::vector<JudgedPair>& judged) {
    const std::vector<int> left = cardsOutside(community);
    const PairJudge pairJudge(community, rules);
    judged.clear();
    judged.reserve(left.size() * (left.size() - 1) / 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = i + 1; j < left.size(); ++j) {
            judged.push_back({left[i], left[j], pairJudge.rank(left[i], left[j])});
        }
    }
}

// Adds, for every pair of one flop, the seat-2 pairs disjoint from it with
// strictly lower points: the pairs taken in order of points, each group of
// equal points counted against all lower pairs, less the lower pairs that
// share one of its cards.
void countWins(const std::vector<JudgedPair>& judged, std::array<std::int64_t, pairCount>& wins) {
    std::vector<std::pair<int, std::size_t>> byPoints;
    byPoints.reserve(judged.size());
    for (std::size_t i = 0; i < judged.size(); ++i) {
        const JudgedPair& pair = judged[i];
        byPoints.emplace_back(pointOrder(pair.rank, numberOf(pair.first), numberOf(pair.second)), i);
    }
    std::sort(byPoints.begin(), byPoints.end());
    std::array<std::int64_t, deckSize> lowerWithCard{};
    std::int64_t lower = 0;
    for (std::size_t group = 0; group < byPoints.size();) {
        std::size_t end = group;
        while (end < byPoints.size() && byPoints[end].first == byPoints[group].first) ++end;
        for (std::size_t i = group; i < end; ++i) {
            const JudgedPair& pair = judged[byPoints[i].second];
            wins[static_cast<std::size_t>(pairIndex(pair.first, pair.second))] +=
                lower - lowerWithCard[static_cast<std::size_t>(pair.first)] -
                lowerWithCard[static_cast<std::size_t>(pair.second)];
        }
        for (std::size_t i = group; i < end; ++i) {
            const JudgedPair& pair = judged[byPoints[i].second];
            lowerWithCard[static_cast<std::size_t>(pair.first)] += 1;
            lowerWithCard[static_cast<std::size_t>(pair.second)] += 1;
        }
        lower += static_cast<std::int64_t>(end - group);
        group = end;
    }
}

// The flops whose lowest card is `first`, one of each set that differs only
// by a relabelling of the kinds.
void flopsFrom(int first, RuleSet rules, FlopCounts& counts) {
    for (int second = first + 1; second < deckSize; ++second) {
        for (int third = second + 1; third < deckSize; ++third) {
            const CardMask flop = cardBit(first) | cardBit(second) | cardBit(third);
            if (boardWeight(flop) != 0) addFlopSet(flop, rules, counts);
        }
    }
}

// A board's four kinds as 13-bit lanes.
std::array<CardMask, 4> lanesOf(CardMask board) {
    return {laneOf(board, 0), laneOf(board, 1), laneOf(board, 2), laneOf(board, 3)};
}

// The boards whose lowest card is `first`.
void boardsFrom(int first, RuleSet rules, PairTally& tally) {
    const CardMask a = cardBit(first);
    for (int second = first + 1; second < deckSize; ++second) {
        const CardMask b = a | cardBit(second);
        for (int third = second + 1; third < deckSize; ++third) {
            const CardMask c = b | cardBit(third);
            for (int fourth = third + 1; fourth < deckSize; ++fourth) {
                const CardMask d = c | cardBit(fourth);
                for (int fifth = fourth + 1; fifth < deckSize; ++fifth) {
                    const CardMask board = d | cardBit(fifth);
                    const std::int64_t weight = boardWeight(board);
                    if (weight != 0) addBoard(board, rules, weight, tally);
                }
            }
        }
    }
}

}  // namespace

void addFlop(CardMask flop, RuleSet rules, FlopCounts& counts) {
    std::vector<JudgedPair> judged;
    judgePairs(flop, rules, judged);
    counts.tally.add(judged, 1);
    countWins(judged, counts.wins);
}

void addFlopSet(CardMask flop, RuleSet rules, FlopCounts& counts) {
    std::vector<JudgedPair> judged;
    judgePairs(flop, rules, judged);
    counts.tally.add(judged, boardWeight(flop));
    std::array<std::int64_t, pairCount> wins{};
    countWins(judged, wins);
    // Each relabelling of the kinds gives its flop's pairs the wins of the
    // pairs they are relabelled from; relabellings that give the same flop
    // differ by one that leaves the flop, and so the wins, as they are.
    std::array<int, 4> kinds{0, 1, 2, 3};
    std::vector<CardMask> seen;
    do {
        const auto relabelled = [&](int card) {
            return kinds[static_cast<std::size_t>(card / numbersPerKind)] * numbersPerKind + card % numbersPerKind;
        };
        CardMask image = 0;
        for (int card = 0; card < deckSize; ++card)
            image |= (flop & cardBit(card)) != 0 ? cardBit(relabelled(card)) : 0;
        if (std::find(seen.begin(), seen.end(), image) != seen.end()) continue;
        seen.push_back(image);
        for (const JudgedPair& pair : judged) {
            counts.wins[static_cast<std::size_t>(pairIndex(relabelled(pair.first), relabelled(pair.second)))] +=
                wins[static_cast<std::size_t>(pairIndex(pair.first, pair.second))];
        }
    } while (std::next_permutation(kinds.begin(), kinds.end()));
}

void addBoard(CardMask board, RuleSet rules, std::int64_t weight, PairTally& tally) {
    std::vector<JudgedPair> judged;
    judgePairs(board, rules, judged);
    tally.add(judged, weight);
}

// How many boards relabelling the kinds gives, when this board's lanes are
// in falling order (the one board of its set enumerated), else 0.
std::int64_t boardWeight(CardMask board) {
    const std::array<CardMask, 4> lanes = lanesOf(board);
    if (!std::is_sorted(lanes.rbegin(), lanes.rend())) return 0;
    std::int64_t weight = 24;
    std::size_t run = 1;
    for (std::size_t i = 1; i <= lanes.size(); ++i) {
        if (i < lanes.size() && lanes[i] == lanes[i - 1]) {
            ++run;
            continue;
        }
        for (std::size_t k = 2; k <= run; ++k) weight /= static_cast<std::int64_t>(k);
        run = 1;
    }
    return weight;
}

FlopCounts enumerateFlops(RuleSet rules) {
    const auto work = [rules](int first, FlopCounts& counts) { flopsFrom(first, rules, counts); };
    return inParallel<FlopCounts>(deckSize, work, [](FlopCounts& total, const FlopCounts& part) {
        total.tally.add(part.tally);
        for (std::size_t i = 0; i < total.wins.size(); ++i) total.wins[i] += part.wins[i];
    });
}

PairTally enumerateBoards(RuleSet rules) {
    const auto work = [rules](int first, PairTally& tally) { boardsFrom(first, rules, tally); };
    return inParallel<PairTally>(deckSize, work, [](PairTally& total, const PairTally& part) { total.add(part); });
}

namespace {

// flopCounts' and boardTally's counts, one for each set of rules.
constinit std::array<Kept<FlopCounts>, 4> keptFlops;
constinit std::array<Kept<PairTally>, 4> keptBoards;

}  // namespace

const FlopCounts& flopCounts(RuleSet rules) {
    return keptFlops.at(static_cast<std::size_t>(rules)).get([rules] { return enumerateFlops(rules); });
}

const PairTally& boardTally(RuleSet rules) {
    return keptBoards.at(static_cast<std::size_t>(rules)).get([rules] { return enumerateBoards(rules); });
}

}  // namespace exact::internal
