#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "exact/judges/HandJudge.hpp"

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

constexpr HandValue valueOf(Category category, unsigned made, unsigned kickers) {
    return (static_cast<HandValue>(category) << categoryShift) | (made << numbersPerKind) | kickers;
}

inline constexpr std::size_t numberSets = std::size_t{1} << numbersPerKind;

// The `count` highest numbers of a set.
constexpr unsigned highest(unsigned numbers, int count) {
    for (int extra = bitCount(numbers) - count; extra > 0; --extra) numbers &= numbers - 1;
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

// The judge by mask arithmetic, category by category, from the top: what
// handValue's tables are computed from.
constexpr HandValue arithmeticValue(CardMask hand) {
    const auto c = static_cast<unsigned>(laneOf(hand, 0));
    const auto d = static_cast<unsigned>(laneOf(hand, 1));
    const auto s = static_cast<unsigned>(laneOf(hand, 2));
    const auto h = static_cast<unsigned>(laneOf(hand, 3));
    // Seven cards hold at most one kind of five or more.
    unsigned flush = 0;
    for (const unsigned kind : {c, d, s, h}) flush = bitCount(kind) >= 5 ? kind : flush;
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
    if (bitCount(twice) >= 2) {
        const unsigned pairs = highest(twice, 2);
        // The fifth card may be of a third pair.
        return valueOf(TwoPair, pairs, highest(once & ~pairs, 1));
    }
    if (twice != 0) return valueOf(OnePair, twice, highest(once & ~twice, 3));
    return valueOf(HighCard, 0, highest(once, 5));
}

// handValue's tables. A hand of up to seven cards with no kind of five or
// more is worth what its numbers are worth, however its cards fall into
// kinds; with a kind of five or more (one at most), it is worth that kind's
// flush or straight flush, as its other two cards can make neither four of
// a kind nor a full house.
//
// Each number has a key, the low seven (2 to 8) and the high six (9 to the
// ace) apart, each key the least that keeps the sums of up to seven keys,
// at most four of one, distinct; so a hand's numbers are known from the two
// sums of its cards' keys, which add up lane by lane.
inline constexpr int lowNumbers = 7;
inline constexpr std::array<unsigned, lowNumbers> lowKeys = {1, 5, 24, 112, 521, 2247, 9244};
inline constexpr std::array<unsigned, numbersPerKind - lowNumbers> highKeys = {1, 5, 24, 112, 521, 2247};
// How many sums seven cards can make: 0 up to four of the highest key and
// three of the next.
template <std::size_t numbers>
constexpr std::size_t sumCount(const std::array<unsigned, numbers>& keys) {
    return 4 * std::size_t{keys[numbers - 1]} + 3 * std::size_t{keys[numbers - 2]} + 1;
}
inline constexpr std::size_t lowSums = sumCount(lowKeys);
inline constexpr std::size_t highSums = sumCount(highKeys);

// The hands of up to `cards` cards of `numbers` numbers, at most four of a
// number, told apart by their numbers only.
constexpr std::size_t handsOfNumbers(int numbers, int cards) {
    // Of exactly 0 to 7 cards, number by number.
    std::array<std::size_t, 8> hands{1};
    for (int number = 0; number < numbers; ++number) {
        for (int all = 7; all > 0; --all) {
            for (int copies = 1; copies <= 4 && copies <= all; ++copies)
                hands[static_cast<std::size_t>(all)] += hands[static_cast<std::size_t>(all - copies)];
        }
    }
    std::size_t upTo = 0;
    for (int all = 0; all <= cards; ++all) upTo += hands[static_cast<std::size_t>(all)];
    return upTo;
}
inline constexpr std::size_t numberHands = handsOfNumbers(numbersPerKind, 7);

// Per set of one kind's numbers: the sum of its low numbers' keys in bits 0
// to 15, of its high numbers' keys in bits 16 to 31, and its value as a
// flush in bits 32 to 63 when it holds five numbers or more (0 otherwise).
extern const std::array<std::uint64_t, numberSets> kindSums;
// Per sum of low keys, the place of those numbers among all sets of low
// numbers, listed by their count of cards; per sum of high keys, where the
// values of the hands of those high numbers begin.
extern const std::array<std::uint16_t, lowSums> lowPlaces;
extern const std::array<std::uint32_t, highSums> highStarts;
// The value of each hand of up to seven cards without a flush, by its
// numbers: the high numbers' start plus the low numbers' place.
extern const std::array<HandValue, numberHands> numberValues;

}  // namespace judged

// The value of a hand of up to seven distinct cards, by four lookups of its
// kinds' sums and two of its numbers. Inline: the enumerations call it in
// their innermost loops.
inline HandValue handValue(CardMask hand) {
    const std::uint64_t sums = judged::kindSums[laneOf(hand, 0)] + judged::kindSums[laneOf(hand, 1)] +
                               judged::kindSums[laneOf(hand, 2)] + judged::kindSums[laneOf(hand, 3)];
    if (const auto flush = static_cast<HandValue>(sums >> 32)) return flush;
    return judged::numberValues[judged::highStarts[(sums >> 16) & 0xFFFF] + judged::lowPlaces[sums & 0xFFFF]];
}

// The value of a hand whose cards of one kind have these numbers (13 bits)
// as that kind's flush or straight flush; 0 when they are fewer than five.
inline HandValue flushValue(CardMask lane) { return static_cast<HandValue>(judged::kindSums[lane] >> 32); }

}  // namespace exact::standard
