/*
 * Condenses the deck cards into the table that deals write from, one entry per position.
 */
#include "DeckCardWriter.hpp"

namespace holdem::internal {

std::array<DeckCardFields, deckSize> buildDeckCardFields() {
    std::array<DeckCardFields, deckSize> fields{};
    for (std::size_t position = 0; position < deckSize; ++position) {
        const Card& card = deckCards()[position];
        // For "10" the characters are '1' and '0'; a one-character value gives the same one twice.
        fields[position] = {card.kind[0],      card.value[0],
                            card.value.back(), static_cast<std::uint8_t>(card.value.size()),
                            card.number,       card.score};
    }
    return fields;
}

}  // namespace holdem::internal
