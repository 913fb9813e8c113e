/*
 * Values a hand as one integer by bit arithmetic on four 13-bit lanes, one for each kind, with the
 * two at bit 0 and the ace at bit 12. standardValue folds the lanes into the numbers held at least
 * once, twice, three times and four times, and returns at the first category that fits, so the
 * order of its checks is part of the rules. highest and straightTop pick the numbers that count,
 * and valueOf packs them behind the category.
 */
#pragma once

// The standard judge as it was before its tables, kept whole as the
// reference that the judge's every value is held to: the categories tried
// from the top by mask arithmetic, with its own copy of each piece.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "exact/judges/StandardJudge.hpp"

namespace reference {

using exact::CardMask;
using exact::standard::HandValue;

constexpr unsigned laneMask = 0x1FFF;

constexpr HandValue valueOf(exact::standard::Category category, unsigned made, unsigned kickers) {
    return (static_cast<HandValue>(category) << exact::standard::categoryShift) | (made << exact::numbersPerKind) |
           kickers;
}

// From a table, as std::popcount is a library call on the processors the
// build targets.
inline constexpr std::array<std::uint8_t, 8192> numberCounts = [] {
    std::array<std::uint8_t, 8192> counts{};
    for (std::size_t numbers = 1; numbers < counts.size(); ++numbers)
        counts[numbers] = static_cast<std::uint8_t>(counts[numbers / 2] + numbers % 2);
    return counts;
}();

constexpr int countOf(unsigned numbers) { return numberCounts[numbers]; }

constexpr unsigned highest(unsigned numbers, int count) {
    while (countOf(numbers) > count) numbers &= numbers - 1;
    return numbers;
}

// The shift frees bit 0 for the ace below the two, and the ands leave only the lowest bit of each
// run of five. The wheel leaves bit 0 and gives 1, ten to ace leaves bit 9 and gives 10, and no
// straight gives 0.
constexpr unsigned straightTop(unsigned numbers) {
    const unsigned withLowAce = (numbers << 1) | (numbers >> 12);
    const unsigned runs = withLowAce & (withLowAce >> 1) & (withLowAce >> 2) & (withLowAce >> 3) & (withLowAce >> 4);
    return static_cast<unsigned>(std::bit_width(runs));
}

inline HandValue standardValue(CardMask hand) {
    using enum exact::standard::Category;
    const auto c = static_cast<unsigned>(hand & laneMask);
    const auto d = static_cast<unsigned>((hand >> 16) & laneMask);
    const auto s = static_cast<unsigned>((hand >> 32) & laneMask);
    const auto h = static_cast<unsigned>((hand >> 48) & laneMask);
    unsigned flush = 0;
    for (const unsigned kind : {c, d, s, h}) flush = countOf(kind) >= 5 ? kind : flush;
    if (flush != 0) {
        if (const unsigned top = straightTop(flush)) return valueOf(StraightFlush, 0, top);
    }
    const unsigned once = c | d | s | h;
    const unsigned twice = (c & d) | (s & h) | ((c | d) & (s | h));
    const unsigned thrice = (c & d & (s | h)) | (s & h & (c | d));
    const unsigned four = c & d & s & h;
    if (four != 0) return valueOf(FourOfAKind, four, highest(once & ~four, 1));
    if (thrice != 0) {
        // With two threes the lower one is still in `twice`, so it serves as the pair: 9 9 9 5 5 5
        // 2 is nines over fives.
        const unsigned three = highest(thrice, 1);
        if (const unsigned pairs = twice & ~three) return valueOf(FullHouse, three, highest(pairs, 1));
    }
    if (flush != 0) return valueOf(Flush, 0, highest(flush, 5));
    if (const unsigned top = straightTop(once)) return valueOf(Straight, 0, top);
    if (thrice != 0) return valueOf(ThreeOfAKind, thrice, highest(once & ~thrice, 2));
    if (countOf(twice) >= 2) {
        // A third pair's number stays in `once` and may be the kicker: K K 7 7 5 5 2 keeps a five.
        const unsigned pairs = highest(twice, 2);
        return valueOf(TwoPair, pairs, highest(once & ~pairs, 1));
    }
    if (twice != 0) return valueOf(OnePair, twice, highest(once & ~twice, 3));
    return valueOf(HighCard, 0, highest(once, 5));
}

}  // namespace reference
