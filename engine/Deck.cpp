/*
 * Keeps the deck as a vector whose front is the top: getCard deals from there and putCard places a
 * card there.
 */
#include "Deck.hpp"

#include <algorithm>
#include <stdexcept>

#include "CardLists.hpp"
#include "DeckOrder.hpp"
#include "DeckTexts.hpp"

using namespace holdem::internal;

Deck::Deck(std::string cardList, bool shuffle) : kinds(deckKinds()), values(deckValues()), cardCount(0) {
    // The deck cards copied in the order of this deck, straight into the
    // storage reserved for them.
    cards.reserve(deckSize);
    const auto& unshuffled = deckCards();
    for (const DeckPosition position : deckOrder(listedCards(cardList), shuffle)) cards.push_back(unshuffled[position]);
    cardCount = cards.size();
}

Card Deck::getCard() {
    if (cards.empty()) throw std::out_of_range("Deck::getCard: the deck is empty");
    // Copied before the erase, which shifts the remaining cards forward over this slot.
    Card top = cards.front();
    cards.erase(cards.begin());
    cardCount = cards.size();
    return top;
}

bool Deck::deleteCard(std::string code) {
    auto found = std::find_if(cards.begin(), cards.end(), [&](const Card& card) { return card.code == code; });
    if (found == cards.end()) return false;
    cards.erase(found);
    return true;
}

void Deck::putCard(std::string code) {
    // Removes one earlier copy first, so a card already in the deck moves to the top; an absent
    // code simply adds a card.
    deleteCard(code);
    cards.insert(cards.begin(), Card(std::move(code)));
}
