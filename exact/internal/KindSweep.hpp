#pragma once

#include <array>
#include <cstdint>

#include "exact/Showdown.hpp"

// Every hole pair of the cards left beside one set of community cards
// against one other hand, counted by kinds of pair rather than pair by pair.
//
// A card left is seen by its class: its number, and whether it is of the
// kind that holds three or more of the community cards (the only kind a
// hand can make five of), 13 classes further. Two pairs of the same two
// classes have the same value in either game, so a kind of pair is judged
// once, carried with its number of pairs, and the kinds are sorted by value.
// The sweep over them counts, for one pair of each kind, the other pairs
// below and beside it that share neither of its cards: all the pairs below,
// less those holding one of its two cards (which depend only on each
// card's class), and so on for the equal ones.
namespace exact::internal {

inline constexpr int cardClasses = 2 * numbersPerKind;

struct PairKind {
    int low;  // the two card classes, low <= high
    int high;
    int pairs;  // the pairs of the cards left of these two classes
    int wins;   // per pair: the other pairs, sharing no card, of lower value
    int ties;   // per pair: those of equal value
};

class KindSweep {
public:
    // Sweeps the pairs of the cards outside community and dead; the
    // community holds the whole board of the game (3 or 5 cards).
    void sweep(Game game, CardMask community, CardMask dead);

    // The kinds of pair found, in order of value.
    const PairKind* begin() const { return kinds_.data(); }
    const PairKind* end() const { return kinds_.data() + count_; }

    // A card's class, -1 when it is not left.
    int classOf(int card) const { return classOf_[static_cast<std::size_t>(card)]; }
    // The kind of pair of two card classes, an index from begin(); -1 when
    // the cards left make no such pair.
    int kindOf(int first, int second) const { return kindOf_[static_cast<std::size_t>(first * cardClasses + second)]; }
    // The kind of the cards left with three or more community cards, or -1.
    int flushKind() const { return flushKind_; }
    // The other hands each pair meets: every pair of the other cards left.
    std::int64_t others() const { return others_; }

private:
    std::array<PairKind, cardClasses*(cardClasses + 1) / 2> kinds_{};
    std::array<std::uint64_t, cardClasses*(cardClasses + 1) / 2> keys_{};
    std::array<int, deckSize> classOf_{};
    std::array<int, cardClasses * cardClasses> kindOf_{};
    int count_ = 0;
    int flushKind_ = -1;
    std::int64_t others_ = 0;
};

}  // namespace exact::internal
