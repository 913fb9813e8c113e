#pragma once

// The order of a deck: the 52 cards unshuffled or shuffled, the listed
// cards on top.

#include <cstdint>

#include "CardLists.hpp"
#include "DeckTexts.hpp"

namespace holdem::internal {

// The positions 0 to 51 in the order that std::shuffle, driven by an
// MT19937 seeded with `seed`, leaves them: the order of every shuffled deck,
// for the seed that deck draws. The generator is the lazy one, whose outputs
// are MT19937's.
DeckOrder shuffledPositions(std::uint32_t seed);

// The order of a deck built with the listed cards on top: the 52 cards
// unshuffled, or shuffled as every shuffled deck is (shuffledPositions for
// one draw of a fresh std::random_device), then the listed cards moved on
// top.
DeckOrder deckOrder(const ListedCards& listed, bool shuffle);

}  // namespace holdem::internal
