#pragma once

// The deck-position judge's view of a hand: deck cards summed up as bit
// masks over their numbers, from which the evaluator reads every rule.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "CardCodes.hpp"
#include "DeckTexts.hpp"

namespace holdem::internal {

// The position of a card that is a deck card (a kind of the deck, the value
// text of its number, that number from 2 to 14), or -1 for any other card.
// Every test comes out the same way for all deck cards, so that judging a
// hand of them costs no mispredicted branches.
inline int deckPositionOf(const Card& card) {
    constexpr std::int32_t lowest = 2;
    if (card.number < lowest || card.number >= lowest + static_cast<std::int32_t>(deckValueTexts.size())) return -1;
    if (card.kind.size() != 1) return -1;
    const int kind = deckKindOfLetter[static_cast<unsigned char>(card.kind[0])];
    const auto value = static_cast<std::size_t>(card.number - lowest);
    const std::string_view text = deckValueTexts[value];
    // Value texts are one or two characters: the first and the last decide.
    if (kind < 0 || card.value.size() != text.size()) return -1;
    if (card.value[0] != text[0] || card.value.back() != text.back()) return -1;
    return kind * static_cast<int>(deckValueTexts.size()) + static_cast<int>(value);
}

// A hand of deck cards summed up as bit masks over the numbers (bit n stands
// for the number n), from which every rule is read without scanning the
// cards again. Repeated cards count as often as they occur.
struct DeckHand {
    std::array<std::uint32_t, 4> numbersOfKind{};  // per kind, in deck order
    std::array<std::size_t, 4> cardsOfKind{};
    std::array<std::uint32_t, 4> numbersMoreThan{};  // [t]: the numbers occurring more than t times

    bool operator==(const DeckHand&) const = default;

    void add(std::size_t kind, std::int32_t number) {
        const std::uint32_t bit = 1u << number;
        numbersOfKind[kind] |= bit;
        ++cardsOfKind[kind];
        for (std::size_t times = numbersMoreThan.size() - 1; times > 0; --times) {
            numbersMoreThan[times] |= numbersMoreThan[times - 1] & bit;
        }
        numbersMoreThan[0] |= bit;
    }

    // The set bits of a 16-bit value, counted in parallel: std::popcount is a
    // library call where the processor is not assumed to count bits.
    static std::size_t bitCount(std::uint32_t bits) {
        bits -= (bits >> 1) & 0x5555u;
        bits = (bits & 0x3333u) + ((bits >> 2) & 0x3333u);
        bits = (bits + (bits >> 4)) & 0x0f0fu;
        return (bits + (bits >> 8)) & 0x1fu;
    }

    // The hand of distinct deck cards given as a mask of their positions
    // (bit p for the card at position p): each number occurs as often as
    // the kinds that hold it, so that the masks come without a loop over
    // the cards.
    static DeckHand ofDistinctCards(std::uint64_t positions) {
        constexpr int valuesPerKind = static_cast<int>(deckValueTexts.size());
        constexpr std::uint64_t oneKind = (std::uint64_t{1} << valuesPerKind) - 1;
        DeckHand hand;
        for (std::size_t kind = 0; kind < hand.numbersOfKind.size(); ++kind) {
            // Value v (counted from 0) is the number v + 2.
            const auto values = static_cast<std::uint32_t>(positions >> (kind * valuesPerKind) & oneKind);
            hand.numbersOfKind[kind] = values << 2;
            hand.cardsOfKind[kind] = bitCount(values);
        }
        const auto [a, b, c, d] = hand.numbersOfKind;
        hand.numbersMoreThan = {a | b | c | d, (a & b) | (c & d) | ((a | b) & (c | d)),
                                (a & b & (c | d)) | (c & d & (a | b)), a & b & c & d};
        return hand;
    }

    // The tests over the four kinds are combined with `|`, not
    // short-circuited: a deal judges every hand, and a branch per kind
    // would be mispredicted as often as the hands differ.
    bool someKindHolds(std::uint32_t numbers) const {
        bool holds = false;
        for (const std::uint32_t held : numbersOfKind) holds |= (held & numbers) == numbers;
        return holds;
    }
    bool someKindHasRun() const {
        bool has = false;
        for (const std::uint32_t held : numbersOfKind) has |= hasRun(held);
        return has;
    }
    bool someKindCounts(std::size_t count) const {
        bool counts = false;
        for (const std::size_t cards : cardsOfKind) counts |= cards == count;
        return counts;
    }

    // More than one number in the mask.
    static bool severalNumbers(std::uint32_t numbers) { return (numbers & (numbers - 1)) != 0; }
    // Five consecutive numbers among the mask's.
    static bool hasRun(std::uint32_t numbers) {
        return (numbers & numbers >> 1 & numbers >> 2 & numbers >> 3 & numbers >> 4) != 0;
    }
};

// The hand as a DeckHand, or nothing when some card is not a deck card.
inline std::optional<DeckHand> deckHandOf(const std::vector<Card>& cards) {
    constexpr int valuesPerKind = static_cast<int>(deckValueTexts.size());
    DeckHand hand;
    for (const auto& card : cards) {
        const int position = deckPositionOf(card);
        if (position < 0) return std::nullopt;
        hand.add(static_cast<std::size_t>(position / valuesPerKind), position % valuesPerKind + 2);
    }
    return hand;
}
}  // namespace holdem::internal
