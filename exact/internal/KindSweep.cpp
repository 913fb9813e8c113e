/*
 * Gives each card left a class, judges every kind of pair of two classes once, and counts in one
 * pass over the kinds by rising value how many other pairs each beats and ties. The sort moves
 * small keys, so kinds_ stays in the order of judging until the pass is over and is then rewritten
 * in order of value. Each call sets all results anew, so one object can serve board after board.
 */
#include "KindSweep.hpp"

#include <algorithm>
#include <bit>

#include "exact/Vocabulary.hpp"

namespace exact::internal {

void KindSweep::sweep(Game game, CardMask community, CardMask dead) {
    flushKind_ = -1;
    // Of at most five cards only one kind can hold three, so no later match replaces an earlier
    // one.
    for (int kind = 0; kind < 4; ++kind) {
        if (std::popcount(laneOf(community, kind)) >= 3) flushKind_ = kind;
    }
    // Each class's cards left, and two of them to judge its pairs by.
    std::array<int, cardClasses> count{};
    std::array<std::array<int, 2>, cardClasses> some{};
    int left = 0;
    for (int card = 0; card < deckSize; ++card) {
        if (((community | dead) & cardBit(card)) != 0) {
            classOf_[static_cast<std::size_t>(card)] = -1;
            continue;
        }
        // With flushKind_ 1, card 14 (number 1 of kind 1) has class 14; with any other flushKind_
        // it has class 1.
        const int cardClass = card % numbersPerKind + (card / numbersPerKind == flushKind_ ? numbersPerKind : 0);
        classOf_[static_cast<std::size_t>(card)] = cardClass;
        auto& held = count[static_cast<std::size_t>(cardClass)];
        if (held < 2) some[static_cast<std::size_t>(cardClass)][static_cast<std::size_t>(held)] = card;
        ++held;
        ++left;
    }
    // The pair itself takes two of the cards left: 47 left give 45 * 44 / 2 = 990.
    others_ = std::int64_t{left - 2} * (left - 3) / 2;

    // Each kind of pair judged once by two of its cards.
    count_ = 0;
    for (int low = 0; low < cardClasses; ++low) {
        const int n = count[static_cast<std::size_t>(low)];
        if (n == 0) continue;
        for (int high = low; high < cardClasses; ++high) {
            const int m = count[static_cast<std::size_t>(high)];
            const int pairs = high == low ? n * (n - 1) / 2 : n * m;
            // A lone card makes no pair within its class, and some then has no second card to
            // judge.
            if (pairs == 0) continue;
            const int first = some[static_cast<std::size_t>(low)][0];
            const int second = some[static_cast<std::size_t>(high)][high == low ? 1 : 0];
            // The high half sorts by value; the low half leads back to the kind in kinds_.
            keys_[static_cast<std::size_t>(count_)] =
                std::uint64_t{seatValue(game, community, first, second)} << 32 | static_cast<std::uint32_t>(count_);
            kinds_[static_cast<std::size_t>(count_++)] = {low, high, pairs, 0, 0};
        }
    }
    std::sort(keys_.begin(), keys_.begin() + count_);

    // The sweep, one value at a time: below and equal count the pairs of
    // lower and of equal value, lowerWith and equalWith per class those of
    // them that hold one given card of the class.
    std::array<PairKind, cardClasses*(cardClasses + 1) / 2> ordered;
    std::array<int, cardClasses> lowerWith{};
    std::array<int, cardClasses> equalWith{};
    int below = 0;
    const auto kindAt = [&](int k) -> const PairKind& {
        return kinds_[static_cast<std::size_t>(keys_[static_cast<std::size_t>(k)] & 0xFFFFFFFF)];
    };
    const auto holding = [&](std::array<int, cardClasses>& with, const PairKind& kind, int sign) {
        const auto low = static_cast<std::size_t>(kind.low);
        const auto high = static_cast<std::size_t>(kind.high);
        if (low == high) {
            with[low] += sign * (count[low] - 1);
        } else {
            with[low] += sign * count[high];
            with[high] += sign * count[low];
        }
    };
    for (int start = 0; start < count_;) {
        const std::uint64_t value = keys_[static_cast<std::size_t>(start)] >> 32;
        int end = start;
        int equal = 0;
        for (; end < count_ && keys_[static_cast<std::size_t>(end)] >> 32 == value; ++end) {
            holding(equalWith, kindAt(end), 1);
            equal += kindAt(end).pairs;
        }
        // Needs equalWith summed over the whole value first. Four cards of one class, alone at
        // their value, make 6 pairs with each card in 3, so ties = 6 - 3 - 3 + 1 = 1.
        for (int k = start; k < end; ++k) {
            PairKind kind = kindAt(k);
            const auto low = static_cast<std::size_t>(kind.low);
            const auto high = static_cast<std::size_t>(kind.high);
            kind.wins = below - lowerWith[low] - lowerWith[high];
            // The pair itself is of equal value and shares both cards.
            kind.ties = equal - equalWith[low] - equalWith[high] + 1;
            ordered[static_cast<std::size_t>(k)] = kind;
        }
        // Only now do these pairs count as lower; taking them off equalWith brings it back to zero
        // for the next value.
        for (int k = start; k < end; ++k) {
            holding(lowerWith, kindAt(k), 1);
            holding(equalWith, kindAt(k), -1);
        }
        below += equal;
        start = end;
    }
    std::fill(kindOf_.begin(), kindOf_.end(), -1);
    for (int k = 0; k < count_; ++k) {
        kinds_[static_cast<std::size_t>(k)] = ordered[static_cast<std::size_t>(k)];
        const PairKind& kind = ordered[static_cast<std::size_t>(k)];
        // Stored under both orders, so kindOf need not be asked with the lower class first.
        kindOf_[static_cast<std::size_t>(kind.low * cardClasses + kind.high)] = k;
        kindOf_[static_cast<std::size_t>(kind.high * cardClasses + kind.low)] = k;
    }
}

}  // namespace exact::internal
