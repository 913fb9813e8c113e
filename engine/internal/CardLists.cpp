#include "CardLists.hpp"

#include <algorithm>

#include "CardCodes.hpp"
#include "CardList.hpp"

namespace holdem::internal {

ListedCards listedCards(std::string_view cardList) {
    ListedCards listed;
    if (cardList.empty()) return listed;
    // Each card's last mention, as the number of its piece (0: not listed).
    std::array<std::size_t, deckSize> lastMention{};
    std::size_t piece = 0;
    forEachCardListPiece(cardList, [&](std::string_view code) {
        ++piece;
        if (const int position = positionOfCode(code); position >= 0)
            lastMention[static_cast<std::size_t>(position)] = piece;
    });
    std::array<DeckPosition, deckSize> mentioned{};
    std::size_t count = 0;
    for (std::size_t position = 0; position < deckSize; ++position) {
        if (lastMention[position] != 0) mentioned[count++] = static_cast<DeckPosition>(position);
    }
    // The last-mentioned card first.
    std::sort(mentioned.begin(), mentioned.begin() + static_cast<std::ptrdiff_t>(count),
              [&](DeckPosition a, DeckPosition b) { return lastMention[a] > lastMention[b]; });
    for (std::size_t i = 0; i < count; ++i) listed.push_back(mentioned[i]);
    return listed;
}

std::string shortestCardList(std::string_view cardList) {
    const auto listed = listedCards(cardList);
    // The top card is the one listed last.
    std::array<std::string_view, deckSize> codes;
    std::size_t count = 0;
    for (auto position = listed.end(); position != listed.begin();) codes[count++] = deckCards()[*--position].code;
    return cardListOf(std::span<const std::string_view>(codes.data(), count));
}

}  // namespace holdem::internal
