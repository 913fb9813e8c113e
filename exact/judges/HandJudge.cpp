#include "exact/judges/HandJudge.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace exact {

namespace {

constexpr CardMask royalRun = CardMask{0x1F} << 8;  // numbers 10 to 14

constexpr const char* valueTexts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

constexpr NumberCounts countNumbers(CardMask c, CardMask d, CardMask s, CardMask h) {
    return {c | d | s | h, (c & d) | (c & s) | (c & h) | (d & s) | (d & h) | (s & h),
            (c & d & s) | (c & d & h) | (c & s & h) | (d & s & h), c & d & s & h};
}

// Where the rule sets part: whether the ace also runs below the 2, a kind of
// more than five cards is a flush, and two threes make a full house.
// Standard poker, judged by rank (its best five cards' category, a straight
// flush to the ace RoyalFlush), is these rules with all three.
struct Differences {
    bool aceAlsoLow;
    bool flushOfFiveOrMore;
    bool twoThreesFullHouse;
};

// Each rule set's differences, in the order of RuleSet; standard poker last.
constexpr Differences ruleSets[] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
static_assert(std::size(ruleSets) == static_cast<std::size_t>(RuleSet::Standard) + 1);

constexpr std::size_t placeOf(RuleSet rules) { return static_cast<std::size_t>(rules); }

// Whether the 13-bit set holds five consecutive numbers, the ace the top
// bit, and also below the 2 where the rules say so.
constexpr bool hasRun(CardMask numbers, Differences rules) {
    if (rules.aceAlsoLow) numbers = (numbers << 1) | ((numbers >> 12) & 1);
    return (numbers & (numbers >> 1) & (numbers >> 2) & (numbers >> 3) & (numbers >> 4)) != 0;
}

// The rules that look at one kind's 13-bit lane: 10, 9 or 6 when one holds,
// else 0.
constexpr int laneRank(CardMask lane, Differences rules) {
    if ((lane & royalRun) == royalRun) return RoyalFlush;
    if (hasRun(lane, rules)) return StraightFlush;
    const int cards = bitCount(lane);
    return cards == 5 || (rules.flushOfFiveOrMore && cards > 5) ? Flush : 0;
}

// laneRank for every lane, under each rule set, made by the compiler, each
// rule set's table a constant of its own (a compiler bounds the work of
// evaluating one constant): a hand's rules by kind are the highest of its
// four lanes'.
constexpr LaneRanks laneRanksUnder(Differences rules) {
    LaneRanks ranks{};
    for (std::size_t lane = 0; lane < ranks.size(); ++lane)
        ranks[lane] = static_cast<std::uint8_t>(laneRank(lane, rules));
    return ranks;
}

template <std::size_t set>
constexpr LaneRanks laneRanksOf = laneRanksUnder(ruleSets[set]);

template <std::size_t... sets>
constexpr std::array<const LaneRanks*, sizeof...(sets)> laneRanksTables(std::index_sequence<sets...> /*unused*/) {
    return {&laneRanksOf<sets>...};
}

constexpr std::array<const LaneRanks*, std::size(ruleSets)> laneRankTables =
    laneRanksTables(std::make_index_sequence<std::size(ruleSets)>{});

// The rules that look only at how often each number occurs, from FourOfAKind
// down; Flush, which lies between them, comes from the lanes.
constexpr int rankByNumbers(const NumberCounts& counts, Differences rules) {
    if (counts.four != 0) return FourOfAKind;
    if (counts.thrice != 0 && (counts.twice & ~counts.thrice) != 0) return FullHouse;
    if (rules.twoThreesFullHouse && bitCount(counts.thrice) >= 2) return FullHouse;
    if (hasRun(counts.once, rules)) return Straight;
    if (counts.thrice != 0) return ThreeOfAKind;
    if ((counts.twice & (counts.twice - 1)) != 0) return TwoPair;
    return counts.twice != 0 ? OnePair : HighCard;
}

}  // namespace

int numberRank(const NumberCounts& counts, RuleSet rules) { return rankByNumbers(counts, ruleSets[placeOf(rules)]); }

int cardIndex(const Card& card) {
    const std::size_t kind = kindLetters.find(card.kind);
    return static_cast<int>(kind) * numbersPerKind + (card.number - 2);
}

Card cardOf(int index) {
    return Card(std::string(1, kindLetters[static_cast<std::size_t>(index / numbersPerKind)]) +
                valueTexts[index % numbersPerKind]);
}

std::string_view rankName(int rank) { return handNames[static_cast<std::size_t>(rank - 1)]; }

int judge(CardMask hand, RuleSet rules) {
    const CardMask lanes[4] = {laneOf(hand, 0), laneOf(hand, 1), laneOf(hand, 2), laneOf(hand, 3)};
    const auto& byLane = laneRanks(rules);
    const int byKind = std::max({byLane[lanes[0]], byLane[lanes[1]], byLane[lanes[2]], byLane[lanes[3]]});
    return std::max(byKind,
                    rankByNumbers(countNumbers(lanes[0], lanes[1], lanes[2], lanes[3]), ruleSets[placeOf(rules)]));
}

const LaneRanks& laneRanks(RuleSet rules) { return *laneRankTables[placeOf(rules)]; }

PairJudge::PairJudge(CardMask community, RuleSet rules) : PairJudge(community, placeOf(rules)) {}

PairJudge::PairJudge(CardMask community, std::size_t ruleSet) : byLane_(laneRankTables[ruleSet]) {
    int longest = 0;
    for (int kind = 1; kind < 4; ++kind) {
        if (bitCount(laneOf(community, kind)) > bitCount(laneOf(community, longest))) {
            longest = kind;
        }
    }
    lane_ = laneOf(community, longest);
    for (int card = 0; card < deckSize; ++card) {
        laneBit_[static_cast<std::size_t>(card)] =
            static_cast<std::uint16_t>(card / numbersPerKind == longest ? 1u << (card % numbersPerKind) : 0u);
    }
    // The numbers occurring at least once to four times on the community
    // cards, then with each pair of numbers added.
    std::array<CardMask, 6> atLeast{};
    for (int number = 0; number < numbersPerKind; ++number) {
        int count = 0;
        for (int kind = 0; kind < 4; ++kind) count += static_cast<int>((community >> (16 * kind + number)) & 1);
        for (int k = 1; k <= count; ++k) atLeast[static_cast<std::size_t>(k)] |= CardMask{1} << number;
    }
    const auto countOf = [&](const std::array<CardMask, 6>& sets, int number) {
        int count = 0;
        while (count < 4 && ((sets[static_cast<std::size_t>(count) + 1] >> number) & 1) != 0) ++count;
        return count;
    };
    for (int x = 0; x < numbersPerKind; ++x) {
        for (int y = x; y < numbersPerKind; ++y) {
            std::array<CardMask, 6> sets = atLeast;
            sets[static_cast<std::size_t>(countOf(sets, x)) + 1] |= CardMask{1} << x;
            sets[static_cast<std::size_t>(countOf(sets, y)) + 1] |= CardMask{1} << y;
            const int rank = rankByNumbers({sets[1], sets[2], sets[3], sets[4]}, ruleSets[ruleSet]);
            const int slot = x * numbersPerKind + y;
            const int mirror = y * numbersPerKind + x;
            byNumbers_[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(rank);
            byNumbers_[static_cast<std::size_t>(mirror)] = static_cast<std::uint8_t>(rank);
        }
    }
}

namespace {

constexpr double pointsUnder(int rank, int x, int y) {
    const double first = static_cast<double>(x) * 0.01;
    const double second = static_cast<double>(y) * 0.01;
    double points = first;
    points = second + points;
    points += rank;
    if (rank == HighCard) points += first > second ? first : second;
    return points;
}

constexpr int numberSpan = 13;

constexpr std::size_t pointSlot(int rank, int x, int y) {
    const int slot = ((rank - 1) * numberSpan + (x - 2)) * numberSpan + (y - 2);
    return static_cast<std::size_t>(slot);
}

// Each rank and pair of numbers' place among the distinct points, made by
// the compiler.
struct PointOrders {
    std::array<int, std::size_t{rankCount} * numberSpan * numberSpan> order{};
    int count = 0;
};

constexpr PointOrders pointOrdersTable() {
    PointOrders orders;
    std::array<double, std::size_t{rankCount} * numberSpan * numberSpan> all{};
    for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
        for (int x = 2; x <= 14; ++x) {
            for (int y = 2; y <= 14; ++y) all[pointSlot(rank, x, y)] = pointsUnder(rank, x, y);
        }
    }
    auto distinct = all;
    std::sort(distinct.begin(), distinct.end());
    const auto end = std::unique(distinct.begin(), distinct.end());
    orders.count = static_cast<int>(end - distinct.begin());
    for (std::size_t i = 0; i < all.size(); ++i)
        orders.order[i] = static_cast<int>(std::lower_bound(distinct.begin(), end, all[i]) - distinct.begin());
    return orders;
}

constexpr PointOrders pointOrders = pointOrdersTable();

}  // namespace

double pointsOf(int rank, int x, int y) { return pointsUnder(rank, x, y); }

int pointOrder(int rank, int x, int y) { return pointOrders.order[pointSlot(rank, x, y)]; }

int pointOrderCount() { return pointOrders.count; }

}  // namespace exact
