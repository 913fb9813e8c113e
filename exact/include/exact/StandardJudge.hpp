#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "exact/HandJudge.hpp"

// A judge of standard poker beside the judge of these rules: the best five
// of five to seven cards, nine categories with every kicker, the ace also
// low in A 2 3 4 5 (a straight, or a straight flush, with the 5 on top).
// Cards are the same bit masks as HandJudge's.
//
// A hand's value is one integer: higher wins, equal splits the pot. Its
// category sits in the top bits; below it two 13-bit sets of numbers, the
// cards that make the category (the four, the three then the two, the two
// pairs) above the kickers, so that comparing the integers compares the
// category, then those cards, then the kickers from the highest down. A
// straight or straight flush keeps its top card's place, 1 (the wheel) to
// 10 (ace high), in the low bits.
namespace exact::standard {

using HandValue = std::uint32_t;

enum Category : int {
    HighCard,
    OnePair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
};
inline constexpr int categoryCount = 9;
inline constexpr int categoryShift = 26;

constexpr int categoryOf(HandValue value) { return static_cast<int>(value >> categoryShift); }

// "HighCard" to "StraightFlush".
std::string_view categoryName(int category);

// The judge's pieces.
namespace judged {

inline constexpr CardMask laneMask = 0x1FFF;

constexpr HandValue valueOf(Category category, unsigned made, unsigned kickers) {
    return (static_cast<HandValue>(category) << categoryShift) | (made << numbersPerKind) | kickers;
}

// The numbers in each 13-bit set, from a table: the build targets
// processors without a population-count instruction.
inline constexpr std::size_t numberSets = std::size_t{1} << numbersPerKind;
constexpr std::array<std::uint8_t, numberSets> countsOfSets() {
    std::array<std::uint8_t, numberSets> counts{};
    for (std::size_t numbers = 1; numbers < numberSets; ++numbers)
        counts[numbers] = static_cast<std::uint8_t>(counts[numbers / 2] + numbers % 2);
    return counts;
}
inline constexpr std::array<std::uint8_t, numberSets> numberCounts = countsOfSets();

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

}  // namespace judged

// The value of a hand of five to seven distinct cards. Inline: the
// enumerations call it in their innermost loops.
inline HandValue handValue(CardMask hand) {
    const auto c = static_cast<unsigned>(hand & judged::laneMask);
    const auto d = static_cast<unsigned>((hand >> 16) & judged::laneMask);
    const auto s = static_cast<unsigned>((hand >> 32) & judged::laneMask);
    const auto h = static_cast<unsigned>((hand >> 48) & judged::laneMask);
    // Seven cards hold at most one kind of five or more.
    unsigned flush = 0;
    for (const unsigned kind : {c, d, s, h}) flush = judged::countOf(kind) >= 5 ? kind : flush;
    if (flush != 0) {
        if (const unsigned top = judged::straightTop(flush)) return judged::valueOf(StraightFlush, 0, top);
    }
    // Per number, whether it occurs at least once, twice, three and four times.
    const unsigned once = c | d | s | h;
    const unsigned twice = (c & d) | (s & h) | ((c | d) & (s | h));
    const unsigned thrice = (c & d & (s | h)) | (s & h & (c | d));
    const unsigned four = c & d & s & h;
    if (four != 0) return judged::valueOf(FourOfAKind, four, judged::highest(once & ~four, 1));
    if (thrice != 0) {
        const unsigned three = judged::highest(thrice, 1);
        // The pair of a full house may be a second three.
        if (const unsigned pairs = twice & ~three) return judged::valueOf(FullHouse, three, judged::highest(pairs, 1));
    }
    if (flush != 0) return judged::valueOf(Flush, 0, judged::highest(flush, 5));
    if (const unsigned top = judged::straightTop(once)) return judged::valueOf(Straight, 0, top);
    if (thrice != 0) return judged::valueOf(ThreeOfAKind, thrice, judged::highest(once & ~thrice, 2));
    if (judged::countOf(twice) >= 2) {
        const unsigned pairs = judged::highest(twice, 2);
        // The fifth card may be of a third pair.
        return judged::valueOf(TwoPair, pairs, judged::highest(once & ~pairs, 1));
    }
    if (twice != 0) return judged::valueOf(OnePair, twice, judged::highest(once & ~twice, 3));
    return judged::valueOf(HighCard, 0, judged::highest(once, 5));
}

}  // namespace exact::standard
