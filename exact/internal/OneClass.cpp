#include "OneClass.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "AgainstAny.hpp"
#include "exact/Vocabulary.hpp"

namespace exact::internal {

namespace {

// A card as the hands of one board see it: its number, and whether it is of
// the kind that holds three or more of the board's cards (the only kind a
// hand can make five of), 13 places further.
constexpr int cardKinds = 2 * numbersPerKind;

struct Board {
    int flushCards = 0;                         // the board's cards of the kind of three or more
    CardMask flushLane = 0;                     // their numbers, as a 13-bit set
    std::array<int, numbersPerKind> numbers{};  // the board's cards of each number
    std::array<int, cardKinds> count{};         // cards of each kind left
    std::array<unsigned, 4> lanes{};            // the board's cards of each kind
    int flushKind = -1;

    // A card's kind as the hands see it; -1 on the board.
    int kindOf(int card) const {
        const int kind = card / numbersPerKind;
        const int number = card % numbersPerKind;
        if (((lanes[static_cast<std::size_t>(kind)] >> number) & 1) != 0) return -1;
        return number + (kind == flushKind ? numbersPerKind : 0);
    }
};

Board boardOf(CardMask board) {
    Board seen;
    std::array<unsigned, 4> lanes{};
    int flushKind = -1;
    for (std::size_t kind = 0; kind < 4; ++kind) {
        lanes[kind] = static_cast<unsigned>(laneOf(board, static_cast<int>(kind)));
        if (bitCount(lanes[kind]) >= 3) flushKind = static_cast<int>(kind);
    }
    if (flushKind >= 0) {
        seen.flushLane = lanes[static_cast<std::size_t>(flushKind)];
        seen.flushCards = bitCount(lanes[static_cast<std::size_t>(flushKind)]);
    }
    for (int n = 0; n < numbersPerKind; ++n) {
        int onBoard = 0;
        for (const unsigned lane : lanes) onBoard += static_cast<int>((lane >> n) & 1);
        seen.numbers[static_cast<std::size_t>(n)] = onBoard;
        // The flush kind's card of the number, when it is left, is a kind
        // of its own.
        const int flushLeft = flushKind >= 0 && ((seen.flushLane >> n) & 1) == 0 ? 1 : 0;
        seen.count[static_cast<std::size_t>(n)] = 4 - onBoard - flushLeft;
        seen.count[static_cast<std::size_t>(n) + numbersPerKind] = flushLeft;
    }
    seen.lanes = lanes;
    seen.flushKind = flushKind;
    return seen;
}

// The kinds of pair the cards left make: each one's value and number of
// pairs.
struct PairKinds {
    static constexpr std::size_t most = cardKinds * (cardKinds + 1) / 2;
    std::array<std::uint32_t, most> values{};
    std::array<std::int32_t, most> pairs{};  // at most 1081 in all
    std::size_t count = 0;
};

// The values of the pairs of each two numbers beside a board of these
// numbers where no kind can reach five cards: they depend on the numbers
// alone. Judged on the board's numbers dealt to the kinds in turn and each
// hole card in the first kind free for it, so that no kind holds five.
using NumberTable = std::array<std::uint32_t, std::size_t{numbersPerKind} * numbersPerKind>;

NumberTable numberValues(Game game, const std::array<int, numbersPerKind>& onBoard) {
    CardMask community = 0;
    int next = 0;
    for (int n = 0; n < numbersPerKind; ++n) {
        for (int i = 0; i < onBoard[static_cast<std::size_t>(n)]; ++i) {
            community |= cardBit((next++ % 4) * numbersPerKind + n);
        }
    }
    // A card of the number in the first kind that has none.
    const auto freeCard = [](CardMask used, int number) {
        int card = number;
        while ((used & cardBit(card)) != 0) card += numbersPerKind;
        return card;
    };
    NumberTable table{};
    for (int x = 0; x < numbersPerKind; ++x) {
        for (int y = x; y < numbersPerKind; ++y) {
            const int heldX = x == y ? 2 : 1;
            if (onBoard[static_cast<std::size_t>(x)] + heldX > 4 || onBoard[static_cast<std::size_t>(y)] + 1 > 4)
                continue;
            const int first = freeCard(community, x);
            const int second = freeCard(community | cardBit(first), y);
            const int slot = x * numbersPerKind + y;
            const int mirror = y * numbersPerKind + x;
            table[static_cast<std::size_t>(slot)] = table[static_cast<std::size_t>(mirror)] =
                seatValue(game, community, first, second);
        }
    }
    return table;
}

// The value of a hand whose cards of one kind have these numbers (13 bits)
// when that kind makes its rank, else 0: a flush or straight flush in
// standard poker; under these rules the points of the rank the kind meets,
// with the hole cards' numbers x and y (0 for a 2).
std::uint32_t laneValue(Game game, CardMask lane, int x, int y) {
    if (game == Game::Standard) return standard::flushValue(lane);
    const int rank = laneRanks(Rules::Written)[lane];
    return rank == 0 ? 0 : static_cast<std::uint32_t>(pointOrder(rank, x + 2, y + 2));
}

// The bit of a card kind's number in the lane of the board's kind of three
// or more; 0 for the other kinds.
CardMask flushBit(std::size_t kind) { return kind >= numbersPerKind ? CardMask{1} << (kind - numbersPerKind) : 0; }

// The kinds of pair the cards left beside a board make, and the card kinds
// left, in order.
struct PresentKinds {
    std::array<std::size_t, cardKinds> kinds{};
    std::size_t count = 0;
};

// The value of a pair of the card kinds k and l beside the board: its
// numbers' value, or its kind's where that kind makes five and beats it.
struct PairValue {
    Game game;
    const Board& seen;
    const NumberTable& byNumbers;

    std::uint32_t operator()(std::size_t k, std::size_t l) const {
        const int ofFlushKind = (k >= numbersPerKind ? 1 : 0) + (l >= numbersPerKind ? 1 : 0);
        const int x = static_cast<int>(k % numbersPerKind);
        const int y = static_cast<int>(l % numbersPerKind);
        const int numbers = x * numbersPerKind + y;
        const std::uint32_t numbersValue = byNumbers[static_cast<std::size_t>(numbers)];
        if (seen.flushCards + ofFlushKind < 5) return numbersValue;
        return std::max(numbersValue, laneValue(game, seen.flushLane | flushBit(k) | flushBit(l), x, y));
    }
};

void addKinds(PairKinds& kinds, std::uint32_t value, std::int64_t pairs) {
    if (pairs == 0) return;
    kinds.values[kinds.count] = value;
    kinds.pairs[kinds.count++] = static_cast<std::int32_t>(pairs);
}

PresentKinds pairKindsOf(const PairValue& valueOf, PairKinds& kinds) {
    const Board& seen = valueOf.seen;
    kinds.count = 0;
    PresentKinds present;
    for (std::size_t k = 0; k < cardKinds; ++k) {
        if (seen.count[k] != 0) present.kinds[present.count++] = k;
    }
    if (seen.flushCards == 3) {
        // Only two cards of the kind of three reach five: every other pair
        // has its numbers' value, whichever kinds its cards are.
        for (std::size_t x = 0; x < numbersPerKind; ++x) {
            const std::int64_t n = seen.count[x] + seen.count[x + numbersPerKind];
            for (std::size_t y = x; y < numbersPerKind; ++y) {
                const std::int64_t m = seen.count[y] + seen.count[y + numbersPerKind];
                const bool bothOfTheKind =
                    x != y && seen.count[x + numbersPerKind] != 0 && seen.count[y + numbersPerKind] != 0;
                addKinds(kinds, valueOf(x, y), (x == y ? n * (n - 1) / 2 : n * m) - (bothOfTheKind ? 1 : 0));
                if (bothOfTheKind) addKinds(kinds, valueOf(x + numbersPerKind, y + numbersPerKind), 1);
            }
        }
        return present;
    }
    for (std::size_t i = 0; i < present.count; ++i) {
        const std::size_t k = present.kinds[i];
        const std::int64_t n = seen.count[k];
        for (std::size_t j = i; j < present.count; ++j) {
            const std::size_t l = present.kinds[j];
            if (l == k && n < 2) continue;
            addKinds(kinds, valueOf(k, l), l == k ? n * (n - 1) / 2 : n * seen.count[l]);
        }
    }
    return present;
}

// The other hands a pair of card kinds ka and kb beats and ties beside the
// board.
std::array<std::int64_t, 2> lowerAndEqual(const PairValue& valueOf, const PairKinds& kinds, const PresentKinds& present,
                                          int ka, int kb) {
    const Board& seen = valueOf.seen;
    const std::uint32_t mine = valueOf(static_cast<std::size_t>(ka), static_cast<std::size_t>(kb));
    std::int32_t lower = 0;
    std::int32_t equal = 0;
    for (std::size_t i = 0; i < kinds.count; ++i) {
        lower += kinds.values[i] < mine ? kinds.pairs[i] : 0;
        equal += kinds.values[i] == mine ? kinds.pairs[i] : 0;
    }
    // Less the pairs that hold a card of the class's pair: a with each
    // other card left, b with each, and a with b counted twice.
    const auto shares = [&](int own) {
        for (std::size_t i = 0; i < present.count; ++i) {
            const std::size_t k = present.kinds[i];
            const std::int32_t others = seen.count[k] - (static_cast<int>(k) == own ? 1 : 0);
            if (others <= 0) continue;
            const std::uint32_t value = valueOf(static_cast<std::size_t>(own), k);
            lower -= value < mine ? others : 0;
            equal -= value == mine ? others : 0;
        }
    };
    shares(ka);
    shares(kb);
    equal += 1;  // a with b, of equal value, taken off twice
    return {lower, equal};
}

// What boards alike share. Boards of one set of numbers share the values
// of the pairs of numbers; boards whose kind of three or more (if any) also
// holds the same numbers share every count, so each pair of card kinds the
// class holds is counted once for all of them.
struct KindsCounts {
    std::array<std::array<std::int64_t, 4>, 4> counts{};  // card kinds a and b, then lower and equal
    std::size_t count = 0;
};

struct SharedCounts {
    std::unordered_map<std::uint64_t, NumberTable> values;
    std::unordered_map<std::uint64_t, KindsCounts> counts;
};

void addBoard(Game game, CardMask board, std::int64_t weight, const std::vector<std::pair<int, int>>& pairs,
              PairKinds& kinds, SharedCounts& shared, StartCounts& counts) {
    const Board seen = boardOf(board);
    std::uint64_t numbersKey = 0;
    for (const int n : seen.numbers) numbersKey = numbersKey * 5 + static_cast<std::uint64_t>(n);
    KindsCounts& alike = shared.counts[(numbersKey << numbersPerKind) | seen.flushLane];
    // The class's pairs by their two card kinds: those of the same kinds
    // fare alike.
    std::array<std::array<int, 3>, 12> groups{};
    std::size_t groupCount = 0;
    for (const auto& [a, b] : pairs) {
        int ka = seen.kindOf(a);
        int kb = seen.kindOf(b);
        if (ka < 0 || kb < 0) continue;
        if (ka > kb) std::swap(ka, kb);
        std::size_t g = 0;
        while (g < groupCount && (groups[g][0] != ka || groups[g][1] != kb)) ++g;
        if (g == groupCount) groups[groupCount++] = {ka, kb, 0};
        ++groups[g][2];
    }
    PresentKinds present;
    const NumberTable* values = nullptr;
    bool built = false;
    for (std::size_t g = 0; g < groupCount; ++g) {
        const int ka = groups[g][0];
        const int kb = groups[g][1];
        std::size_t known = 0;
        while (known < alike.count && (alike.counts[known][0] != ka || alike.counts[known][1] != kb)) ++known;
        if (known == alike.count) {
            if (!built) {
                auto found = shared.values.find(numbersKey);
                if (found == shared.values.end())
                    found = shared.values.emplace(numbersKey, numberValues(game, seen.numbers)).first;
                values = &found->second;
                present = pairKindsOf(PairValue{game, seen, *values}, kinds);
                built = true;
            }
            const std::array<std::int64_t, 2> lowerEqual =
                lowerAndEqual(PairValue{game, seen, *values}, kinds, present, ka, kb);
            alike.counts[alike.count++] = {ka, kb, lowerEqual[0], lowerEqual[1]};
        }
        const std::int64_t times = weight * groups[g][2];
        counts.deals += times * (45 * 44 / 2);
        counts.wins += times * alike.counts[known][2];
        counts.ties += times * alike.counts[known][3];
    }
}

}  // namespace

StartCounts oneClassAgainstAny(Game game, const std::string& name) {
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < deckSize; ++a) {
        for (int b = a + 1; b < deckSize; ++b) {
            if (classOf(a, b) == name) pairs.emplace_back(a, b);
        }
    }
    StartCounts counts;
    PairKinds kinds;
    SharedCounts shared;
    shared.values.reserve(8192);
    shared.counts.reserve(65536);
    // The board enumerated of each set has its kinds' numbers falling from
    // C to H, so its lowest card is a C.
    for (int first = 0; first < numbersPerKind; ++first) {
        forEachCommunity(5, first, [&](CardMask board, std::int64_t weight) {
            addBoard(game, board, weight, pairs, kinds, shared, counts);
        });
    }
    return counts;
}

}  // namespace exact::internal
