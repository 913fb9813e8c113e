#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card.hpp"

// The 52-card deck. cards[0] is the top card, the one dealt next.
class Deck {
public:
    std::vector<std::string> kinds;   // "C", "D", "S", "H"
    std::vector<std::string> values;  // "2" ... "10", "J", "Q", "K", "A"
    std::vector<Card> cards;
    std::uint64_t cardCount;

    // Builds all 52 cards in kind-major order, shuffles them when asked to
    // (one draw from std::random_device seeds a fresh MT19937 that drives
    // std::shuffle), then moves every card named in cardList to the top, so
    // that the card listed last is dealt first. Pieces of the list that are
    // not exactly the code of a card are ignored.
    Deck(std::string cardList, bool shuffle);

    // Deals the top card. Throws std::out_of_range when the deck is empty.
    Card getCard();

    // Removes the first card from the top whose code is exactly `code`.
    // Leaves cardCount as it is.
    bool deleteCard(std::string code);

    // Deletes `code` if present and puts a new card with that code on top.
    // Leaves cardCount as it is.
    void putCard(std::string code);
};
