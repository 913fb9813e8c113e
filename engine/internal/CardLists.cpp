#include "CardLists.hpp"

#include <bit>
#include <cstdint>

#include "CardCodes.hpp"
#include "CardList.hpp"

namespace holdem::internal {

ListedCards listedCards(std::string_view cardList) {
    // Each listed card's last mention, as the number of its piece; only the
    // listed cards' entries are written and read.
    std::array<std::size_t, deckSize> lastMention;
    std::uint64_t mentioned = 0;
    std::size_t piece = 0;
    forEachCardListPiece(cardList, [&](std::string_view code) {
        ++piece;
        const int position = positionOfCode(code);
        if (position < 0) return;
        lastMention[static_cast<std::size_t>(position)] = piece;
        mentioned |= std::uint64_t{1} << position;
    });
    // The last-mentioned card first, sorted by insertion: a list names few
    // cards, most often two.
    std::array<DeckPosition, deckSize> order{};
    std::size_t count = 0;
    for (std::uint64_t rest = mentioned; rest != 0; rest &= rest - 1) {
        const auto position = static_cast<DeckPosition>(std::countr_zero(rest));
        std::size_t place = count++;
        for (; place > 0 && lastMention[order[place - 1]] < lastMention[position]; --place)
            order[place] = order[place - 1];
        order[place] = position;
    }
    ListedCards listed;
    for (std::size_t i = 0; i < count; ++i) listed.push_back(order[i]);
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
