#pragma once

// Deck cards written into a vector of cards by their positions, over the
// cards it already holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Card.hpp"
#include "DeckTexts.hpp"

namespace holdem::internal {

// The deal's own writer of deck cards, beside Card's: it saves about 11 %
// of handcensus' instructions against Card's writer alone
// (bench/instruction_counts.sh).
//
// What writing a deck card over a card of the same lengths stores: the kind
// letter, the first and last character of the value (they are also the
// code's second and last), the value's length, the number and the score,
// read from a small table rather than from the deck card's texts.
struct DeckCardFields {
    char kind;
    char valueFirst;
    char valueLast;
    std::uint8_t valueSize;
    std::int32_t number;
    double score;
};

// The fields of the 52 deck cards, in deck order. Inline, since every
// vector a deal writes asks for them.
std::array<DeckCardFields, deckSize> buildDeckCardFields();
inline const std::array<DeckCardFields, deckSize>& deckCardFields() {
    static const auto fields = buildDeckCardFields();
    return fields;
}

// Whether the texts of `card` have the lengths of a deck card's whose value
// has `valueSize` characters. One test instead of three branches: `|` on
// purpose.
inline bool fitsDeckCard(const Card& card, std::size_t valueSize) {
    return ((card.kind.size() ^ 1) | (card.value.size() ^ valueSize) | (card.code.size() ^ (valueSize + 1))) == 0;
}

// Makes `to` a copy of the deck card at `position`, whose fields are `from`.
// Nearly always `to` is a deck card too, with texts of the same lengths,
// whose characters are then stored in place; one card in seven has the
// other value length ("10" against any other value), and its texts grow or
// shrink by that character first. Any other card is assigned through Card's
// writer.
inline void writeDeckCard(Card& to, const DeckCardFields& from, DeckPosition position) {
    // All of the fields: one added to DeckCardFields stops the compile here
    // until it is written below too.
    const auto& [kind, valueFirst, valueLast, valueSize, number, score] = from;
    const std::size_t size = valueSize;
    if (!fitsDeckCard(to, size)) [[unlikely]] {
        if (!fitsDeckCard(to, 3 - size)) {
            to = deckCards()[position];
            return;
        }
        if (size == 2) {
            to.value.push_back(valueLast);
            to.code.push_back(valueLast);
        } else {
            to.value.pop_back();
            to.code.pop_back();
        }
    }
    // Every field is read before any character is written, as in Card's
    // writer.
    const std::int32_t newNumber = number;
    const double newScore = score;
    holdem::internal::storeShortTexts(to.code, to.kind, to.value,
                                      {kind, valueFirst, valueLast, kind, valueFirst, valueLast}, size - 1);
    to.number = newNumber;
    to.score = newScore;
}

// Makes `to` hold the deck cards at positions[0] ... positions[count - 1].
// The cards it already holds are written over instead of being destroyed
// and built again, which is what keeps a deal cheap: the vectors of a table
// hold about as many cards from one deal to the next.
[[gnu::always_inline]] inline void holdDeckCards(std::vector<Card>& to, const DeckPosition* positions,
                                                 std::size_t count) {
    if (to.size() > count) to.erase(to.begin() + static_cast<std::ptrdiff_t>(count), to.end());
    const auto& fields = deckCardFields();
    // The storage and the size are read once, before any card is written.
    Card* const held = to.data();
    const std::size_t kept = to.size();
    for (std::size_t i = 0; i < kept; ++i) writeDeckCard(held[i], fields[positions[i]], positions[i]);
    for (std::size_t i = kept; i < count; ++i) to.push_back(deckCards()[positions[i]]);
}

}  // namespace holdem::internal
