#pragma once

// Card lists read as the deck cards they put on top of a deck.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "DeckTexts.hpp"

namespace holdem::internal {

// Deck cards, each at most once, in a fixed array: a deal reads its card
// list into one without allocating.
class ListedCards {
public:
    void push_back(DeckPosition position) { positions_[count_++] = position; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const DeckPosition* begin() const { return positions_.data(); }
    const DeckPosition* end() const { return positions_.data() + count_; }

private:
    std::array<DeckPosition, deckSize> positions_{};
    std::size_t count_ = 0;
};

// The cards that a card list puts on top of a deck, top card first. A piece
// counts only when it is a card code; moving each one to the top in turn
// leaves the cards ordered by their last mention, the last-mentioned
// topmost.
ListedCards listedCards(std::string_view cardList);

// The shortest card list that puts the same cards on top as cardList: each
// listed card once, in the order of their last mentions.
std::string shortestCardList(std::string_view cardList);

}  // namespace holdem::internal
