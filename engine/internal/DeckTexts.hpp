#pragma once

// The 52 deck cards: their texts, their positions in the unshuffled deck,
// and the cards built once from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Card.hpp"

namespace holdem::internal {

constexpr std::size_t deckSize = 52;

// A deck card as its position in the unshuffled deck: kind * 13 + value,
// both counted in the order below.
using DeckPosition = std::uint8_t;
// A deck from the top card down, as positions.
using DeckOrder = std::array<DeckPosition, deckSize>;

// The kind texts and the value texts of the deck cards, in deck order.
inline constexpr std::array<std::string_view, 4> deckKindTexts = {"C", "D", "S", "H"};
inline constexpr std::array<std::string_view, 13> deckValueTexts = {"2", "3",  "4", "5", "6", "7", "8",
                                                                    "9", "10", "J", "Q", "K", "A"};

// The same texts as a Deck holds them, and the 52 cards built once from them
// in unshuffled (kind-major) order.
const std::vector<std::string>& deckKinds();
const std::vector<std::string>& deckValues();
const std::vector<Card>& deckCards();

}  // namespace holdem::internal
