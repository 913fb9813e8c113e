/*
 * Builds the deck's texts and cards on first use and afterwards hands out references to those same
 * objects.
 */
#include "DeckTexts.hpp"

namespace holdem::internal {

const std::vector<std::string>& deckKinds() {
    static const std::vector<std::string> kinds(deckKindTexts.begin(), deckKindTexts.end());
    return kinds;
}

const std::vector<std::string>& deckValues() {
    static const std::vector<std::string> values(deckValueTexts.begin(), deckValueTexts.end());
    return values;
}

const std::vector<Card>& deckCards() {
    static const std::vector<Card> cards = [] {
        std::vector<Card> built;
        built.reserve(deckSize);
        // Kinds outside, values inside gives index kind * 13 + value: "D10" lands at 1 * 13 + 8 =
        // 21.
        for (const auto& kind : deckKinds()) {
            for (const auto& value : deckValues()) built.emplace_back(kind + value);
        }
        return built;
    }();
    return cards;
}

}  // namespace holdem::internal
