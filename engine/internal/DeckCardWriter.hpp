#pragma once

// Deck cards written into a vector of cards by their positions, over the
// cards it already holds.

#include <cstddef>
#include <vector>

#include "Card.hpp"
#include "DeckTexts.hpp"

namespace holdem::internal {

// Makes `to` hold the deck cards at positions[0] ... positions[count - 1].
// The cards it already holds are written over, through Card's writer,
// instead of being destroyed and built again, which is what keeps a deal
// cheap: the vectors of a table hold about as many cards from one deal to
// the next, nearly all with texts of a deck card's lengths.
[[gnu::always_inline]] inline void holdDeckCards(std::vector<Card>& to, const DeckPosition* positions,
                                                 std::size_t count) {
    if (to.size() > count) to.erase(to.begin() + static_cast<std::ptrdiff_t>(count), to.end());
    const auto& cards = deckCards();
    // The storage and the size are read once, before any card is written.
    Card* const held = to.data();
    const std::size_t kept = to.size();
    for (std::size_t i = 0; i < kept; ++i) held[i] = cards[positions[i]];
    for (std::size_t i = kept; i < count; ++i) to.push_back(cards[positions[i]]);
}

}  // namespace holdem::internal
