#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The exact engine's card vocabulary, written once: card indices, their bits
// in a mask, the kinds' 13-bit lanes, numbers and the letters of ranks and
// kinds.
//
// A card's index is kind * 13 + (number - 2), kinds in deck order C, D, S,
// H, numbers 2 to 14 (the ace is high only). Its bit in a mask is
// kind * 16 + (number - 2): each kind a lane of 16 bits, so that a kind's
// cards are one shift and mask away.
namespace exact {

using CardMask = std::uint64_t;

inline constexpr int deckSize = 52;
inline constexpr int numbersPerKind = 13;

// The 13 bits of one kind's lane, and every card of the deck.
inline constexpr CardMask laneMask = 0x1FFF;
inline constexpr CardMask deckCards = 0x1FFF'1FFF'1FFF'1FFF;

constexpr CardMask cardBit(int index) {
    return CardMask{1} << ((index / numbersPerKind) * 16 + index % numbersPerKind);
}

// The cards of one kind (0 to 3) in a mask, as a 13-bit set of numbers.
constexpr CardMask laneOf(CardMask cards, int kind) { return (cards >> (16 * kind)) & laneMask; }

// The cards not in `used`, in index order.
inline std::vector<int> cardsOutside(CardMask used) {
    std::vector<int> cards;
    for (int card = 0; card < deckSize; ++card) {
        if ((used & cardBit(card)) == 0) cards.push_back(card);
    }
    return cards;
}

// The numbers in each 13-bit lane, from a table, and so the cards in a mask
// lane by lane: std::popcount is a library call on the processors the build
// targets, which may lack a population-count instruction.
inline constexpr std::size_t laneSets = std::size_t{1} << numbersPerKind;
constexpr std::array<std::uint8_t, laneSets> laneCountsTable() {
    std::array<std::uint8_t, laneSets> counts{};
    for (std::size_t lane = 1; lane < laneSets; ++lane)
        counts[lane] = static_cast<std::uint8_t>(counts[lane / 2] + lane % 2);
    return counts;
}
inline constexpr std::array<std::uint8_t, laneSets> laneCounts = laneCountsTable();

constexpr int bitCount(CardMask cards) {
    return laneCounts[laneOf(cards, 0)] + laneCounts[laneOf(cards, 1)] + laneCounts[laneOf(cards, 2)] +
           laneCounts[laneOf(cards, 3)];
}

// A card's number, 2 to 14.
constexpr int numberOf(int card) { return card % numbersPerKind + 2; }

// The rank letters by number - 2, the kinds' letters in the deck's order, as
// in the engine's codes, and the suits' letters players type, in the same
// order.
inline constexpr std::string_view rankLetters = "23456789TJQKA";
inline constexpr std::string_view kindLetters = "CDSH";
inline constexpr std::string_view suitLetters = "cdsh";

// A start class's label from its two numbers' places (0 for the 2, 12 for
// the ace), high first: "AA" for a pair, else "AKs" suited or "AKo" not.
inline std::string classLabel(int high, int low, bool suited) {
    std::string label{rankLetters[static_cast<std::size_t>(high)], rankLetters[static_cast<std::size_t>(low)]};
    if (high != low) label += suited ? 's' : 'o';
    return label;
}

// The hand names, lowest first: these rules' ten ranks (RoyalFlush last);
// standard poker's nine categories are the first nine.
inline constexpr std::array<std::string_view, 10> handNames = {
    "HighCard", "OnePair",   "TwoPair",     "ThreeOfAKind",  "Straight",
    "Flush",    "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush"};

}  // namespace exact
