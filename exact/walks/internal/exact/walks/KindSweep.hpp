#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "exact/judges/Showdown.hpp"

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

// The pairs of two numbers beside one set of community numbers when no kind
// can reach five cards: their values, which then depend on the numbers
// alone, and the pairs in order of value.
struct NumberOrder {
    static constexpr std::size_t most = numbersPerKind * (numbersPerKind + 1) / 2;
    std::array<std::uint8_t, most> order{};    // low * 13 + high, low <= high
    std::array<std::uint32_t, most> values{};  // of order's pairs, rising
    int count = 0;                             // the pairs of numbers the community leaves cards for
};

// The NumberOrder of each set of community numbers asked for, in each game,
// each computed once.
class NumberOrders {
public:
    // Every set of `cards` community numbers in the game, computed ahead:
    // find then finds each, and the orders may be read from many threads.
    void addEvery(RuleSet game, int cards);
    // The order for the numbers of `community`, computed when first asked.
    const NumberOrder& of(RuleSet game, CardMask community);
    // The same if computed, else nullptr.
    const NumberOrder* find(RuleSet game, CardMask community) const;

private:
    std::unordered_map<std::uint32_t, NumberOrder> orders_;
};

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
    // community holds the whole board of the game (3 or 5 cards). The
    // orders of the pairs of numbers come from `every` when it has them.
    void sweep(RuleSet game, CardMask community, CardMask dead, const NumberOrders* every = nullptr);

    // The kinds of pair found, in order of value.
    const PairKind* begin() const { return kinds_.data(); }
    const PairKind* end() const { return kinds_.data() + count_; }

    // A card's class, -1 when it is not left.
    int classOf(int card) const { return classOf_[static_cast<std::size_t>(card)]; }
    // The kind of pair of two card classes, an index from begin(); -1 when
    // the cards left make no such pair. The index is made on the first ask
    // after a sweep.
    int kindOf(int first, int second) {
        if (!indexed_) index();
        return kindOf_[static_cast<std::size_t>(first) * cardClasses + static_cast<std::size_t>(second)];
    }
    // The kind of the cards left with three or more community cards, or -1.
    int flushKind() const { return flushKind_; }
    // The other hands each pair meets: every pair of the other cards left.
    std::int64_t others() const { return others_; }
    // The cards left.
    CardMask left() const { return left_; }

private:
    void index();

    // Each sweep writes what it reads: the arrays are left as they are made,
    // so that a KindSweep costs nothing to make.
    static constexpr std::size_t mostKinds = cardClasses * (cardClasses + 1) / 2;
    std::array<PairKind, mostKinds> kinds_;
    std::array<std::uint32_t, mostKinds> values_;
    // The kinds that can make five of the kind of three or more, judged
    // apart: value and index, and the kinds of the numbers' values.
    std::array<std::uint64_t, mostKinds> judged_;
    std::array<PairKind, mostKinds> plain_;
    std::array<std::uint32_t, mostKinds> plainValues_;
    std::array<PairKind, mostKinds> flushing_;
    NumberOrders own_;
    std::array<int, deckSize> classOf_;
    std::array<std::int16_t, std::size_t{cardClasses} * cardClasses> kindOf_;
    bool indexed_ = false;
    int count_ = 0;
    int flushKind_ = -1;
    std::int64_t others_ = 0;
    CardMask left_ = 0;
};

}  // namespace exact::internal
