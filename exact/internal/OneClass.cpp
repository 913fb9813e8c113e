#include "OneClass.hpp"

#include <array>
#include <bit>
#include <unordered_map>
#include <vector>

#include "AgainstAny.hpp"

namespace exact::internal {

namespace {

// A card as the hands of one board see it: its number, and whether it is of
// the kind that holds three or more of the board's cards (the only kind a
// hand can make five of), 13 places further.
constexpr int cardKinds = 2 * numbersPerKind;

struct Board {
    int flushCards = 0;                              // the board's cards of the kind of three or more
    std::array<int, numbersPerKind> numbers{};       // the board's cards of each number
    std::array<int, cardKinds> count{};              // cards of each kind left
    std::array<std::array<int, 2>, cardKinds> some;  // two of them, to judge a pair of that kind
    std::array<int, deckSize> kindOf{};              // -1 on the board
};

Board boardOf(CardMask board) {
    int flushKind = -1;
    for (int kind = 0; kind < 4; ++kind) {
        if (std::popcount(static_cast<unsigned>((board >> (16 * kind)) & 0x1FFF)) >= 3) flushKind = kind;
    }
    Board seen;
    for (int card = 0; card < deckSize; ++card) {
        if ((board & cardBit(card)) != 0) {
            seen.kindOf[static_cast<std::size_t>(card)] = -1;
            ++seen.numbers[static_cast<std::size_t>(card % numbersPerKind)];
            seen.flushCards += card / numbersPerKind == flushKind ? 1 : 0;
            continue;
        }
        const int kind = card % numbersPerKind + (card / numbersPerKind == flushKind ? numbersPerKind : 0);
        seen.kindOf[static_cast<std::size_t>(card)] = kind;
        int& count = seen.count[static_cast<std::size_t>(kind)];
        if (count < 2) seen.some[static_cast<std::size_t>(kind)][static_cast<std::size_t>(count)] = card;
        ++count;
    }
    return seen;
}

// The kinds of pair the cards left make: each one's value and number of
// pairs, and the value by the two card kinds.
struct PairKinds {
    std::vector<std::uint32_t> values;
    std::vector<std::int64_t> pairs;
    std::array<std::array<std::uint32_t, cardKinds>, cardKinds> value{};
};

// The values of the pairs of each two numbers beside a board of these
// numbers where no kind can reach five cards: they depend on the numbers
// alone. Judged on cards of the numbers dealt to the kinds in turn, so that
// no kind holds more than two of the seven.
using NumberTable = std::array<std::uint32_t, numbersPerKind * numbersPerKind>;

NumberTable numberValues(Game game, const std::array<int, numbersPerKind>& onBoard) {
    NumberTable table{};
    for (int x = 0; x < numbersPerKind; ++x) {
        for (int y = x; y < numbersPerKind; ++y) {
            std::array<int, numbersPerKind> held{};
            ++held[static_cast<std::size_t>(x)];
            ++held[static_cast<std::size_t>(y)];
            CardMask community = 0;
            std::array<int, 2> hole{};
            std::size_t holes = 0;
            int next = 0;
            bool fits = true;
            for (std::size_t n = 0; n < numbersPerKind; ++n) {
                fits = fits && onBoard[n] + held[n] <= 4;
                for (int i = 0; i < onBoard[n] + held[n] && fits; ++i) {
                    const int card = (next++ % 4) * numbersPerKind + static_cast<int>(n);
                    if (i < onBoard[n]) {
                        community |= cardBit(card);
                    } else {
                        hole[holes++] = card;
                    }
                }
            }
            if (!fits) continue;
            table[static_cast<std::size_t>(x * numbersPerKind + y)] =
                table[static_cast<std::size_t>(y * numbersPerKind + x)] = seatValue(game, community, hole[0], hole[1]);
        }
    }
    return table;
}

using NumberTables = std::unordered_map<std::uint64_t, NumberTable>;

void addBoard(Game game, CardMask board, std::int64_t weight, const std::vector<std::pair<int, int>>& pairs,
              PairKinds& kinds, NumberTables& tables, StartCounts& counts) {
    const Board seen = boardOf(board);
    std::uint64_t key = 0;
    for (const int n : seen.numbers) key = key * 5 + static_cast<std::uint64_t>(n);
    auto found = tables.find(key);
    if (found == tables.end()) found = tables.emplace(key, numberValues(game, seen.numbers)).first;
    const NumberTable& byNumbers = found->second;
    kinds.values.clear();
    kinds.pairs.clear();
    // The card kinds left, in order.
    std::array<std::size_t, cardKinds> present{};
    std::size_t presentCount = 0;
    for (std::size_t k = 0; k < cardKinds; ++k) {
        if (seen.count[k] != 0) present[presentCount++] = k;
    }
    for (std::size_t i = 0; i < presentCount; ++i) {
        const std::size_t k = present[i];
        const std::int64_t n = seen.count[k];
        for (std::size_t j = i; j < presentCount; ++j) {
            const std::size_t l = present[j];
            const std::int64_t m = seen.count[l];
            if (l == k && n < 2) continue;
            // A pair that cannot make five of a kind has its numbers' value.
            const int ofFlushKind = (k >= numbersPerKind ? 1 : 0) + (l >= numbersPerKind ? 1 : 0);
            const std::uint32_t value = seen.flushCards + ofFlushKind < 5
                                            ? byNumbers[(k % numbersPerKind) * numbersPerKind + l % numbersPerKind]
                                            : seatValue(game, board, seen.some[k][0], seen.some[l][l == k ? 1 : 0]);
            kinds.value[k][l] = kinds.value[l][k] = value;
            kinds.values.push_back(value);
            kinds.pairs.push_back(l == k ? n * (n - 1) / 2 : n * m);
        }
    }
    // The class's pairs by their two card kinds: those of the same kinds
    // fare alike.
    std::array<std::array<int, 3>, 12> groups{};
    std::size_t groupCount = 0;
    for (const auto& [a, b] : pairs) {
        int ka = seen.kindOf[static_cast<std::size_t>(a)];
        int kb = seen.kindOf[static_cast<std::size_t>(b)];
        if (ka < 0 || kb < 0) continue;
        if (ka > kb) std::swap(ka, kb);
        std::size_t g = 0;
        while (g < groupCount && (groups[g][0] != ka || groups[g][1] != kb)) ++g;
        if (g == groupCount) groups[groupCount++] = {ka, kb, 0};
        ++groups[g][2];
    }
    for (std::size_t g = 0; g < groupCount; ++g) {
        const int ka = groups[g][0];
        const int kb = groups[g][1];
        const std::uint32_t mine = kinds.value[static_cast<std::size_t>(ka)][static_cast<std::size_t>(kb)];
        std::int64_t lower = 0;
        std::int64_t equal = 0;
        for (std::size_t i = 0; i < kinds.values.size(); ++i) {
            lower += kinds.values[i] < mine ? kinds.pairs[i] : 0;
            equal += kinds.values[i] == mine ? kinds.pairs[i] : 0;
        }
        // Less the pairs that hold a card of the class's pair: a with each
        // other card left, b with each, and a with b counted twice.
        const auto shares = [&](int own) {
            const auto& row = kinds.value[static_cast<std::size_t>(own)];
            for (std::size_t i = 0; i < presentCount; ++i) {
                const std::size_t k = present[i];
                const std::int64_t others = seen.count[k] - (static_cast<int>(k) == own ? 1 : 0);
                if (others <= 0) continue;
                lower -= row[k] < mine ? others : 0;
                equal -= row[k] == mine ? others : 0;
            }
        };
        shares(ka);
        shares(kb);
        equal += 1;  // a with b, of equal value, taken off twice
        const std::int64_t times = weight * groups[g][2];
        counts.deals += times * (45 * 44 / 2);
        counts.wins += times * lower;
        counts.ties += times * equal;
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
    NumberTables tables;
    for (int first = 0; first < deckSize; ++first) {
        forEachCommunity(5, first, [&](CardMask board, std::int64_t weight) {
            addBoard(game, board, weight, pairs, kinds, tables, counts);
        });
    }
    return counts;
}

}  // namespace exact::internal
