#include "OneClass.hpp"

#include <array>
#include <bit>
#include <vector>

#include "AgainstAny.hpp"

namespace exact {

namespace {

// A card as the hands of one board see it: its number, and whether it is of
// the kind that holds three or more of the board's cards (the only kind a
// hand can make five of), 13 places further.
constexpr int cardKinds = 2 * numbersPerKind;

struct Board {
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

void addBoard(Game game, CardMask board, std::int64_t weight, const std::vector<std::pair<int, int>>& pairs,
              PairKinds& kinds, StartCounts& counts) {
    const Board seen = boardOf(board);
    kinds.values.clear();
    kinds.pairs.clear();
    for (std::size_t k = 0; k < cardKinds; ++k) {
        const std::int64_t n = seen.count[k];
        if (n == 0) continue;
        for (std::size_t l = k; l < cardKinds; ++l) {
            const std::int64_t m = seen.count[l];
            if (m == 0 || (l == k && n < 2)) continue;
            const std::uint32_t value = seatValue(game, board, seen.some[k][0], seen.some[l][l == k ? 1 : 0]);
            kinds.value[k][l] = kinds.value[l][k] = value;
            kinds.values.push_back(value);
            kinds.pairs.push_back(l == k ? n * (n - 1) / 2 : n * m);
        }
    }
    for (const auto& [a, b] : pairs) {
        const int ka = seen.kindOf[static_cast<std::size_t>(a)];
        const int kb = seen.kindOf[static_cast<std::size_t>(b)];
        if (ka < 0 || kb < 0) continue;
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
            for (std::size_t k = 0; k < cardKinds; ++k) {
                const std::int64_t others = seen.count[k] - (static_cast<int>(k) == own ? 1 : 0);
                if (others <= 0) continue;
                lower -= row[k] < mine ? others : 0;
                equal -= row[k] == mine ? others : 0;
            }
        };
        shares(ka);
        shares(kb);
        equal += 1;  // a with b, of equal value, taken off twice
        counts.deals += weight * (45 * 44 / 2);
        counts.wins += weight * lower;
        counts.ties += weight * equal;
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
    for (int first = 0; first < deckSize; ++first) {
        forEachCommunity(5, first, [&](CardMask board, std::int64_t weight) {
            addBoard(game, board, weight, pairs, kinds, counts);
        });
    }
    return counts;
}

}  // namespace exact
