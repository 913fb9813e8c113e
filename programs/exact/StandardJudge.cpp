#include "StandardJudge.hpp"

#include <array>
#include <bit>

namespace exact::standard {

namespace {

constexpr CardMask laneMask = 0x1FFF;

constexpr std::string_view categoryNames[] = {"HighCard", "OnePair",   "TwoPair",     "ThreeOfAKind", "Straight",
                                              "Flush",    "FullHouse", "FourOfAKind", "StraightFlush"};

constexpr HandValue valueOf(Category category, unsigned made, unsigned kickers) {
    return (static_cast<HandValue>(category) << categoryShift) | (made << numbersPerKind) | kickers;
}

// The numbers in each 13-bit set, from a table: the build targets
// processors without a population-count instruction.
constexpr auto numberCounts = [] {
    std::array<std::uint8_t, 1 << numbersPerKind> counts{};
    for (std::size_t set = 1; set < counts.size(); ++set)
        counts[set] = static_cast<std::uint8_t>(counts[set / 2] + set % 2);
    return counts;
}();

constexpr int countOf(unsigned numbers) { return numberCounts[numbers]; }

// The `count` highest numbers of a set.
constexpr unsigned highest(unsigned numbers, int count) {
    for (int extra = countOf(numbers) - count; extra > 0; --extra) numbers &= numbers - 1;
    return numbers;
}

// The top card's place of the highest five numbers in a row, 1 for A 2 3 4 5
// up to 10 for 10 J Q K A; 0 when there is none. The ace is copied below the
// 2, so that a run starting at bit i tops out at place i + 1.
constexpr unsigned straightTop(unsigned numbers) {
    const unsigned withLowAce = (numbers << 1) | (numbers >> 12);
    const unsigned runs = withLowAce & (withLowAce >> 1) & (withLowAce >> 2) & (withLowAce >> 3) & (withLowAce >> 4);
    return static_cast<unsigned>(std::bit_width(runs));
}

}  // namespace

std::string_view categoryName(int category) { return categoryNames[category]; }

HandValue handValue(CardMask hand) {
    const auto c = static_cast<unsigned>(hand & laneMask);
    const auto d = static_cast<unsigned>((hand >> 16) & laneMask);
    const auto s = static_cast<unsigned>((hand >> 32) & laneMask);
    const auto h = static_cast<unsigned>((hand >> 48) & laneMask);
    // Seven cards hold at most one kind of five or more.
    unsigned flush = 0;
    for (const unsigned kind : {c, d, s, h}) flush = countOf(kind) >= 5 ? kind : flush;
    if (flush != 0) {
        if (const unsigned top = straightTop(flush)) return valueOf(StraightFlush, 0, top);
    }
    // Per number, whether it occurs at least once, twice, three and four times.
    const unsigned once = c | d | s | h;
    const unsigned twice = (c & d) | (s & h) | ((c | d) & (s | h));
    const unsigned thrice = (c & d & (s | h)) | (s & h & (c | d));
    const unsigned four = c & d & s & h;
    if (four != 0) return valueOf(FourOfAKind, four, highest(once & ~four, 1));
    if (thrice != 0) {
        const unsigned three = highest(thrice, 1);
        // The pair of a full house may be a second three.
        if (const unsigned pairs = twice & ~three) return valueOf(FullHouse, three, highest(pairs, 1));
    }
    if (flush != 0) return valueOf(Flush, 0, highest(flush, 5));
    if (const unsigned top = straightTop(once)) return valueOf(Straight, 0, top);
    if (thrice != 0) return valueOf(ThreeOfAKind, thrice, highest(once & ~thrice, 2));
    if (countOf(twice) >= 2) {
        const unsigned pairs = highest(twice, 2);
        // The fifth card may be of a third pair.
        return valueOf(TwoPair, pairs, highest(once & ~pairs, 1));
    }
    if (twice != 0) return valueOf(OnePair, twice, highest(once & ~twice, 3));
    return valueOf(HighCard, 0, highest(once, 5));
}

}  // namespace exact::standard
