// Deck cards written by their positions over the cards a vector holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeckCardWriter.hpp"
#include "EngineTestSupport.hpp"

namespace {

using namespace holdem::internal;

// Deck cards written over whatever a vector holds: more or fewer cards, texts
// of other lengths, cards that are no deck cards.
TEST(DeckCardWriter, HeldDeckCardsReplaceAnyCardsBefore) {
    const std::vector<std::vector<std::string>> before = {
        {},
        {"C2"},
        {"S10", "H10", "D10"},
        {"C2", "D3", "S4", "H5", "C6", "D7", "S8", "H9"},
        {"X", "S2147483647", "", "S010", "10", "HA"},
    };
    const std::vector<std::vector<std::string>> after = {
        {},
        {"H10"},
        {"C2", "S10", "DA"},
        {"D10", "C10", "S10", "H10", "CA"},
        {"C3", "D4", "S5", "H6", "C7", "D8", "S9"},
    };
    for (const auto& held : before) {
        for (const auto& codes : after) {
            SCOPED_TRACE(std::to_string(held.size()) + " cards held, " + std::to_string(codes.size()) + " written");
            std::vector<Card> cards = cardsOf(held);
            std::vector<DeckPosition> positions;
            for (const auto& code : codes) positions.push_back(static_cast<DeckPosition>(deckPosition(code)));
            holdDeckCards(cards, positions.data(), positions.size());
            expectSameCards(cards, cardsOf(codes));
        }
    }
}

}  // namespace
