#include "exact/walks/OneClass.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "exact/vocabulary/Vocabulary.hpp"
#include "exact/walks/NumberSets.hpp"

namespace exact::internal {

namespace {

// A card as the hands of one board see it: its number, and whether it is of
// the kind that holds three or more of the board's cards (the only kind a
// hand can make five of), 13 places further.
constexpr int cardKinds = 2 * numbersPerKind;

struct Board {
    int flushCards = 0;      // the board's cards of the kind of three or more
    CardMask flushLane = 0;  // their numbers, as a 13-bit set
    // Cards of each kind left: boardOf writes every one, so that a Board
    // costs nothing to make.
    std::array<int, cardKinds> count;
    int flushKind = -1;
};

// The boards of these numbers whose kind of three or more holds the numbers
// of `lane` (none when it is 0), as their hands see them.
Board boardOf(const std::array<int, numbersPerKind>& onBoard, CardMask lane) {
    Board seen;
    if (lane != 0) {
        seen.flushKind = 0;
        seen.flushLane = lane;
        seen.flushCards = bitCount(lane);
    }
    for (std::size_t n = 0; n < numbersPerKind; ++n) {
        // The card of the kind of three or more of a number not in its
        // lane is left, and a kind of its own.
        const int flushLeft = lane != 0 && ((lane >> n) & 1) == 0 ? 1 : 0;
        seen.count[n] = 4 - onBoard[n] - flushLeft;
        seen.count[n + numbersPerKind] = flushLeft;
    }
    return seen;
}

// The kinds of pair of the cards left whose five of the kind of three or
// more beat their numbers: each one's value, its numbers' value and its
// pairs.
struct PairKinds {
    static constexpr std::size_t most = cardKinds * (cardKinds + 1) / 2;
    std::array<std::uint32_t, most> values{};
    std::array<std::uint32_t, most> numbers{};  // the value of the pair's numbers alone
    std::array<std::int32_t, most> pairs{};     // at most 1081 in all
    std::size_t count = 0;
};

// These rules' value of each rank (HighCard to RoyalFlush) with each two
// hole numbers' places, looked up once.
struct PointOrders {
    std::array<std::uint32_t, std::size_t{rankCount} * numbersPerKind * numbersPerKind> orders{};

    PointOrders() {
        for (int rank = HighCard; rank <= RoyalFlush; ++rank) {
            for (int x = 0; x < numbersPerKind; ++x) {
                for (int y = 0; y < numbersPerKind; ++y)
                    orders[slot(rank, x, y)] = static_cast<std::uint32_t>(pointOrder(rank, x + 2, y + 2));
            }
        }
    }
    static std::size_t slot(int rank, int x, int y) {
        return (static_cast<std::size_t>(rank - HighCard) * numbersPerKind + static_cast<std::size_t>(x)) *
                   numbersPerKind +
               static_cast<std::size_t>(y);
    }
};

// The values of the pairs of each two numbers beside a board of these
// numbers where no kind can reach five cards: they depend on the numbers
// alone.
using NumberTable = std::array<std::uint32_t, std::size_t{numbersPerKind} * numbersPerKind>;

NumberTable numberValues(RuleSet game, const PointOrders& points, const std::array<int, numbersPerKind>& onBoard) {
    NumberTable table{};
    if (game == RuleSet::Standard) {
        // A hand with no kind of five is worth what its numbers are: the sum
        // of its cards' keys finds it among the values of hands of numbers.
        using standard::judged::highKeys;
        using standard::judged::lowKeys;
        using standard::judged::lowNumbers;
        const auto keyOf = [](std::size_t n) -> std::uint32_t {
            return n < lowNumbers ? lowKeys[n] : highKeys[n - lowNumbers] << 16;
        };
        std::uint32_t boardKeys = 0;
        for (std::size_t n = 0; n < numbersPerKind; ++n) boardKeys += static_cast<std::uint32_t>(onBoard[n]) * keyOf(n);
        for (std::size_t x = 0; x < numbersPerKind; ++x) {
            for (std::size_t y = x; y < numbersPerKind; ++y) {
                if (onBoard[x] + (x == y ? 2 : 1) > 4 || onBoard[y] + 1 > 4) continue;
                const std::uint32_t keys = boardKeys + keyOf(x) + keyOf(y);
                table[x * numbersPerKind + y] = table[y * numbersPerKind + x] =
                    standard::judged::numberValues[standard::judged::highStarts[keys >> 16] +
                                                   standard::judged::lowPlaces[keys & 0xFFFF]];
            }
        }
        return table;
    }
    // Judged on the board's numbers dealt to the kinds in turn and each hole
    // card in the first kind free for it, so that no kind holds five.
    CardMask community = 0;
    int next = 0;
    for (int n = 0; n < numbersPerKind; ++n) {
        for (int i = 0; i < onBoard[static_cast<std::size_t>(n)]; ++i) {
            community |= cardBit((next++ % 4) * numbersPerKind + n);
        }
    }
    // Each number's cards in the first and the second kind that have none.
    std::array<CardMask, numbersPerKind> firstFree{};
    std::array<CardMask, numbersPerKind> secondFree{};
    for (std::size_t n = 0; n < numbersPerKind; ++n) {
        for (int kind = 3; kind >= 0; --kind) {
            const CardMask bit = CardMask{1} << (16 * kind + static_cast<int>(n));
            if ((community & bit) != 0) continue;
            secondFree[n] = firstFree[n];
            firstFree[n] = bit;
        }
    }
    for (int x = 0; x < numbersPerKind; ++x) {
        for (int y = x; y < numbersPerKind; ++y) {
            const auto ux = static_cast<std::size_t>(x);
            const auto uy = static_cast<std::size_t>(y);
            if (onBoard[ux] + (x == y ? 2 : 1) > 4 || onBoard[uy] + 1 > 4) continue;
            const CardMask hand = community | firstFree[ux] | (x == y ? secondFree[ux] : firstFree[uy]);
            const int slot = x * numbersPerKind + y;
            const int mirror = y * numbersPerKind + x;
            table[static_cast<std::size_t>(slot)] = table[static_cast<std::size_t>(mirror)] =
                points.orders[PointOrders::slot(judge(hand), x, y)];
        }
    }
    return table;
}

// The pairs of each two numbers beside a board of these numbers, every card
// of a number alike: their values and their pairs of cards left.
struct NumberPairs {
    static constexpr std::size_t most = numbersPerKind * (numbersPerKind + 1) / 2;
    std::array<std::uint32_t, most> values{};
    std::array<std::int32_t, most> pairs{};
    std::size_t count = 0;
};

NumberPairs numberPairs(const NumberTable& values, const std::array<int, numbersPerKind>& onBoard) {
    NumberPairs pairs;
    for (std::size_t x = 0; x < numbersPerKind; ++x) {
        const int n = 4 - onBoard[x];
        for (std::size_t y = x; y < numbersPerKind; ++y) {
            const int held = y == x ? n * (n - 1) / 2 : n * (4 - onBoard[y]);
            if (held == 0) continue;
            pairs.values[pairs.count] = values[x * numbersPerKind + y];
            pairs.pairs[pairs.count++] = held;
        }
    }
    return pairs;
}

struct NumbersSeen {
    NumberTable values;
    NumberPairs pairs;
    // The class's counts by its numbers alone, once known.
    std::array<std::int32_t, 2> plain{};
    bool plainKnown = false;
};

// The value of a hand whose cards of one kind have these numbers (13 bits)
// when that kind makes its rank, else 0: a flush or straight flush in
// standard poker; under these rules the points of the rank the kind meets,
// with the hole cards' numbers x and y (0 for a 2).
struct LaneValue {
    explicit LaneValue(RuleSet rules) : game(rules) {}

    RuleSet game;
    const LaneRanks& ranks = laneRanks(RuleSet::These);
    PointOrders points;

    std::uint32_t operator()(CardMask lane, int x, int y) const {
        if (game == RuleSet::Standard) return standard::flushValue(lane);
        const int rank = ranks[lane];
        return rank == 0 ? 0 : points.orders[PointOrders::slot(rank, x, y)];
    }
};

// The bit of a card kind's number in the lane of the board's kind of three
// or more; 0 for the other kinds.
CardMask flushBit(std::size_t kind) { return kind >= numbersPerKind ? CardMask{1} << (kind - numbersPerKind) : 0; }

// The kinds of pair the cards left beside a board make, and the card kinds
// left, in order.
struct PresentKinds {
    std::array<std::size_t, cardKinds> kinds;  // the first `count` written
    std::size_t count = 0;
};

// The value of a pair of the card kinds k and l beside the board: its
// numbers' value, or its kind's where that kind makes five and beats it.
struct PairValue {
    const LaneValue& laneValue;
    const Board& seen;
    const NumberTable& byNumbers;

    std::uint32_t numbers(std::size_t k, std::size_t l) const {
        return byNumbers[(k % numbersPerKind) * numbersPerKind + l % numbersPerKind];
    }

    std::uint32_t operator()(std::size_t k, std::size_t l) const {
        const int ofFlushKind = (k >= numbersPerKind ? 1 : 0) + (l >= numbersPerKind ? 1 : 0);
        const int x = static_cast<int>(k % numbersPerKind);
        const int y = static_cast<int>(l % numbersPerKind);
        const int numbers = x * numbersPerKind + y;
        const std::uint32_t numbersValue = byNumbers[static_cast<std::size_t>(numbers)];
        if (seen.flushCards + ofFlushKind < 5) return numbersValue;
        return std::max(numbersValue, laneValue(seen.flushLane | flushBit(k) | flushBit(l), x, y));
    }
};

// Whether a pair of the card kinds k and l can make five of the board's kind
// of three or more, and so may be worth more than its numbers.
bool flushing(const Board& seen, std::size_t k, std::size_t l) {
    return seen.flushCards + (k >= numbersPerKind ? 1 : 0) + (l >= numbersPerKind ? 1 : 0) >= 5;
}

// The kinds of pair whose five of the kind beat their numbers (their value
// and their numbers' value, with their pairs), and the card kinds left, in
// order. The others' value is their numbers', which byNumbersAlone counts.
PresentKinds pairKindsOf(const PairValue& valueOf, PairKinds& kinds) {
    const Board& seen = valueOf.seen;
    kinds.count = 0;
    PresentKinds present;
    for (std::size_t k = 0; k < cardKinds; ++k) {
        if (seen.count[k] != 0) present.kinds[present.count++] = k;
    }
    if (seen.flushKind < 0) return present;
    // The numbers left of the kind of three or more (one card each), and
    // those left of the other kinds.
    std::array<std::size_t, numbersPerKind> ofTheKind;  // the first ofTheKindCount written
    std::array<std::size_t, numbersPerKind> others;     // the first othersCount written
    std::size_t ofTheKindCount = 0;
    std::size_t othersCount = 0;
    for (std::size_t i = 0; i < present.count; ++i) {
        const std::size_t k = present.kinds[i];
        if (k >= numbersPerKind) {
            ofTheKind[ofTheKindCount++] = k - numbersPerKind;
        } else {
            others[othersCount++] = k;
        }
    }
    const NumberTable& byNumbers = valueOf.byNumbers;
    const LaneValue& laneValue = valueOf.laneValue;
    const auto keep = [&](std::size_t x, std::size_t y, CardMask lane, std::int32_t pairs) {
        const std::uint32_t numbersValue = byNumbers[x * numbersPerKind + y];
        const std::uint32_t value = laneValue(lane, static_cast<int>(x), static_cast<int>(y));
        if (value <= numbersValue) return;
        kinds.values[kinds.count] = value;
        kinds.numbers[kinds.count] = numbersValue;
        kinds.pairs[kinds.count++] = pairs;
    };
    // Two cards of the kind; with four on the board one, with five none.
    for (std::size_t i = 0; i < ofTheKindCount; ++i) {
        const std::size_t a = ofTheKind[i];
        const CardMask laneA = seen.flushLane | CardMask{1} << a;
        for (std::size_t j = i + 1; j < ofTheKindCount; ++j)
            keep(a, ofTheKind[j], laneA | CardMask{1} << ofTheKind[j], 1);
        if (seen.flushCards < 4) continue;
        for (std::size_t j = 0; j < othersCount; ++j) keep(a, others[j], laneA, seen.count[others[j]]);
    }
    if (seen.flushCards < 5) return present;
    for (std::size_t i = 0; i < othersCount; ++i) {
        const std::size_t z = others[i];
        const std::int32_t n = seen.count[z];
        if (n >= 2) keep(z, z, seen.flushLane, n * (n - 1) / 2);
        for (std::size_t j = i + 1; j < othersCount; ++j) keep(z, others[j], seen.flushLane, n * seen.count[others[j]]);
    }
    return present;
}

// The other hands a pair of the numbers x and y, worth `mine`, beats and
// ties beside the board as if every pair had its numbers' value: over the
// pairs of numbers, less those that hold a card of the pair (x with each
// other card left, y with each, and x with y counted twice).
std::array<std::int32_t, 2> byNumbersAlone(const NumbersSeen& numbers, const Board& seen, std::size_t x, std::size_t y,
                                           std::uint32_t mine) {
    std::int32_t lower = 0;
    std::int32_t equal = 0;
    const NumberPairs& pairs = numbers.pairs;
    for (std::size_t i = 0; i < pairs.count; ++i) {
        lower += pairs.values[i] < mine ? pairs.pairs[i] : 0;
        equal += pairs.values[i] == mine ? pairs.pairs[i] : 0;
    }
    for (const std::size_t own : {x, y}) {
        for (std::size_t z = 0; z < numbersPerKind; ++z) {
            const std::int32_t others = seen.count[z] + seen.count[z + numbersPerKind] - (z == own ? 1 : 0);
            const std::uint32_t value = numbers.values[own * numbersPerKind + z];
            lower -= value < mine ? others : 0;
            equal -= value == mine ? others : 0;
        }
    }
    return {lower, equal + 1};
}

// The other hands a pair of card kinds ka and kb beats and ties beside the
// board: by their numbers alone (the same for every pair of the class's
// two numbers that cannot make five of the kind, so kept in `plain`), then
// corrected for the pairs that can.
std::array<std::int64_t, 2> lowerAndEqual(const PairValue& valueOf, NumbersSeen& numbers, const PairKinds& kinds,
                                          const PresentKinds& present, int ka, int kb) {
    const Board& seen = valueOf.seen;
    const auto a = static_cast<std::size_t>(ka);
    const auto b = static_cast<std::size_t>(kb);
    const std::uint32_t mine = valueOf(a, b);
    std::array<std::int32_t, 2> counts{};
    if (flushing(seen, a, b)) {
        counts = byNumbersAlone(numbers, seen, a % numbersPerKind, b % numbersPerKind, mine);
    } else {
        if (!numbers.plainKnown) {
            numbers.plain = byNumbersAlone(numbers, seen, a % numbersPerKind, b % numbersPerKind, mine);
            numbers.plainKnown = true;
        }
        counts = numbers.plain;
    }
    auto& [lower, equal] = counts;
    for (std::size_t i = 0; i < kinds.count; ++i) {
        lower += ((kinds.values[i] < mine ? 1 : 0) - (kinds.numbers[i] < mine ? 1 : 0)) * kinds.pairs[i];
        equal += ((kinds.values[i] == mine ? 1 : 0) - (kinds.numbers[i] == mine ? 1 : 0)) * kinds.pairs[i];
    }
    // The pairs that hold a card of the class's pair and can make five.
    // Those whose five of the kind is no better than their numbers are
    // counted right already.
    for (const std::size_t own : {a, b}) {
        const bool ownOfTheKind = own >= numbersPerKind;
        if (seen.flushCards + (ownOfTheKind ? 1 : 0) + 1 < 5) continue;
        const std::size_t ownNumber = ownOfTheKind ? own - numbersPerKind : own;
        const CardMask ownLane = seen.flushLane | (ownOfTheKind ? CardMask{1} << ownNumber : 0);
        for (std::size_t i = 0; i < present.count; ++i) {
            const std::size_t k = present.kinds[i];
            const bool ofTheKind = k >= numbersPerKind;
            if (seen.flushCards + (ownOfTheKind ? 1 : 0) + (ofTheKind ? 1 : 0) < 5) continue;
            const std::int32_t others = seen.count[k] - (k == own ? 1 : 0);
            if (others <= 0) continue;
            const std::size_t number = ofTheKind ? k - numbersPerKind : k;
            const std::uint32_t numbersValue = valueOf.byNumbers[ownNumber * numbersPerKind + number];
            const std::uint32_t value = valueOf.laneValue(ownLane | (ofTheKind ? CardMask{1} << number : 0),
                                                          static_cast<int>(ownNumber), static_cast<int>(number));
            if (value <= numbersValue) continue;
            lower -= ((value < mine ? 1 : 0) - (numbersValue < mine ? 1 : 0)) * others;
            equal -= ((value == mine ? 1 : 0) - (numbersValue == mine ? 1 : 0)) * others;
        }
    }
    return {lower, equal};
}

// Boards alike: every board of one set of numbers whose kind of three or
// more (if any) holds the same numbers, whichever kind it is and however its
// other cards fall into kinds, has the same counts, so each is counted once
// with the number of boards it stands for. The class's pairs are counted
// by the card kinds of their cards, which for the suited pairs of the other
// kinds depends on how the boards' cards fall: summed over all of them in
// closed form.

// C(n, k) for n and k up to 4, looked up.
constexpr std::array<std::array<std::int64_t, 5>, 5> chooseTable() {
    std::array<std::array<std::int64_t, 5>, 5> table{};
    for (std::size_t n = 0; n < 5; ++n) {
        table[n][0] = 1;
        for (std::size_t k = 1; k <= n; ++k) table[n][k] = table[n - 1][k - 1] + (k < n ? table[n - 1][k] : 0);
    }
    return table;
}
constexpr auto chooseTableOf = chooseTable();

constexpr std::int64_t chooseOf(int n, int k) {
    return k < 0 || k > n ? 0 : chooseTableOf[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

struct OneStart {
    RuleSet game;
    const LaneValue& laneValue;
    std::size_t x;  // the class's two numbers, x the higher
    std::size_t y;
    bool suited;
    StartCounts counts;
    PairKinds kinds;

    // `pairs` pairs of the card kinds ka and kb, each on `boards` boards
    // alike to `seen`.
    void add(const PairValue& valueOf, NumbersSeen& numbers, const PresentKinds& present, std::size_t ka,
             std::size_t kb, std::int64_t pairs) {
        if (pairs == 0) return;
        if (ka > kb) std::swap(ka, kb);
        const std::array<std::int64_t, 2> lowerEqual =
            lowerAndEqual(valueOf, numbers, kinds, present, static_cast<int>(ka), static_cast<int>(kb));
        counts.deals += pairs * (45 * 44 / 2);
        counts.wins += pairs * lowerEqual[0];
        counts.ties += pairs * lowerEqual[1];
    }

    // The boards of one set of numbers.
    void addNumbers(const Numbers& onBoard) {
        const NumberTable table = numberValues(game, laneValue.points, onBoard);
        NumbersSeen numbers{table, numberPairs(table, onBoard)};
        const auto k = [&](std::size_t n) { return onBoard[n]; };
        // Every board of these numbers, and the suited pairs of the class
        // over them: for each kind, the boards that leave it both numbers.
        std::int64_t boards = 1;
        std::int64_t suitedOthers = 1;
        for (std::size_t n = 0; n < numbersPerKind; ++n) {
            boards *= chooseOf(4, k(n));
            if (n != x && n != y) suitedOthers *= chooseOf(4, k(n));
        }
        std::int64_t suitedPairs = x == y ? 0 : suitedOthers * 4 * chooseOf(3, k(x)) * chooseOf(3, k(y));
        // The boards with a kind of three or more: its numbers, and the other
        // cards in the other three kinds.
        CardMask present = 0;
        for (std::size_t n = 0; n < numbersPerKind; ++n) present |= k(n) > 0 ? CardMask{1} << n : 0;
        for (CardMask lane = present; lane != 0; lane = (lane - 1) & present) {
            if (std::popcount(lane) < 3) continue;
            Numbers others = onBoard;
            // The kind of three or more is any of the four; the suited
            // pairs of the others, per board, 3 * C(2, x's) * C(2, y's)
            // summed over the ways x's and y's cards fall.
            std::int64_t alike = 4;
            std::int64_t suitedAlike = std::int64_t{4} * 3;
            for (std::size_t n = 0; n < numbersPerKind; ++n) {
                others[n] -= static_cast<int>((lane >> n) & 1);
                alike *= chooseOf(3, others[n]);
                suitedAlike *= n == x || n == y ? chooseOf(2, others[n]) : chooseOf(3, others[n]);
            }
            if (alike == 0) continue;
            const Board seen = boardOf(onBoard, lane);
            const PairValue valueOf{laneValue, seen, numbers.values};
            const PresentKinds kindsLeft = pairKindsOf(valueOf, kinds);
            const std::size_t xOf = x + numbersPerKind;
            const std::size_t yOf = y + numbersPerKind;
            const std::int64_t ofX = seen.count[xOf];
            const std::int64_t ofY = seen.count[yOf];
            const std::int64_t otherX = seen.count[x];
            const std::int64_t otherY = seen.count[y];
            const std::int64_t suitedOfTheOthers = x == y ? 0 : suitedAlike;
            if (x == y) {
                add(valueOf, numbers, kindsLeft, x, x, alike * otherX * (otherX - 1) / 2);
                add(valueOf, numbers, kindsLeft, xOf, x, alike * ofX * otherX);
            } else if (suited) {
                add(valueOf, numbers, kindsLeft, xOf, yOf, alike * ofX * ofY);
                add(valueOf, numbers, kindsLeft, x, y, suitedOfTheOthers);
            } else {
                add(valueOf, numbers, kindsLeft, xOf, y, alike * ofX * otherY);
                add(valueOf, numbers, kindsLeft, x, yOf, alike * otherX * ofY);
                add(valueOf, numbers, kindsLeft, x, y, alike * otherX * otherY - suitedOfTheOthers);
            }
            boards -= alike;
            if (x != y) suitedPairs -= alike * ofX * ofY + suitedOfTheOthers;
        }
        if (boards == 0) return;
        // The others, with no kind of three.
        const Board seen = boardOf(onBoard, 0);
        const PairValue valueOf{laneValue, seen, numbers.values};
        const PresentKinds kindsLeft = pairKindsOf(valueOf, kinds);
        const std::int64_t left = seen.count[x];
        if (x == y) {
            add(valueOf, numbers, kindsLeft, x, x, boards * left * (left - 1) / 2);
        } else if (suited) {
            add(valueOf, numbers, kindsLeft, x, y, suitedPairs);
        } else {
            add(valueOf, numbers, kindsLeft, x, y, boards * left * seen.count[y] - suitedPairs);
        }
    }
};

}  // namespace

StartCounts oneClassAgainstAny(RuleSet game, const std::string& name) {
    int first = -1;
    int second = -1;
    for (int a = 0; a < deckSize && first < 0; ++a) {
        for (int b = a + 1; b < deckSize && first < 0; ++b) {
            if (classOf(a, b) == name) {
                first = a;
                second = b;
            }
        }
    }
    if (first < 0) return {};
    const auto x = static_cast<std::size_t>(first % numbersPerKind);
    const auto y = static_cast<std::size_t>(second % numbersPerKind);
    const LaneValue laneValue(game);
    OneStart start{game, laneValue, std::max(x, y), std::min(x, y), first / numbersPerKind == second / numbersPerKind,
                   {},   {}};
    Numbers numbers{};
    everyNumbers(5, 0, numbers, [&](const Numbers& onBoard) { start.addNumbers(onBoard); });
    return start.counts;
}

}  // namespace exact::internal
