#include "DeckCards.hpp"

#include <algorithm>
#include <numeric>
#include <random>

#include "LazyMersenneTwister.hpp"

namespace holdem::internal {

namespace {

constexpr auto deckValueOfLetter = indexByLetter(deckValueTexts);

// The index of a value text in deckValueTexts, or -1.
int valueIndexOf(std::string_view value) {
    if (value.size() == 1) return deckValueOfLetter[static_cast<unsigned char>(value[0])];
    const auto found = std::find(deckValueTexts.begin(), deckValueTexts.end(), value);
    return found == deckValueTexts.end() ? -1 : static_cast<int>(found - deckValueTexts.begin());
}

// The position of the deck card whose code is exactly `code`, or -1.
int positionOfCode(std::string_view code) {
    if (code.size() < 2) return -1;
    const int kind = deckKindOfLetter[static_cast<unsigned char>(code[0])];
    const int value = valueIndexOf(code.substr(1));
    if (kind < 0 || value < 0) return -1;
    return kind * static_cast<int>(deckValueTexts.size()) + value;
}

constexpr std::uint64_t bitOf(DeckPosition position) { return std::uint64_t{1} << position; }

}  // namespace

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
        for (const auto& kind : deckKinds()) {
            for (const auto& value : deckValues()) built.emplace_back(kind + value);
        }
        return built;
    }();
    return cards;
}

std::array<DeckCardFields, deckSize> buildDeckCardFields() {
    std::array<DeckCardFields, deckSize> fields{};
    for (std::size_t position = 0; position < deckSize; ++position) {
        const Card& card = deckCards()[position];
        fields[position] = {card.kind[0],      card.value[0],
                            card.value.back(), static_cast<std::uint8_t>(card.value.size()),
                            card.number,       card.score};
    }
    return fields;
}

ListedCards listedCards(std::string_view cardList) {
    // The pieces from the last one back: a card's first piece found is its
    // last mention, which places it.
    ListedCards listed;
    std::uint64_t placed = 0;
    std::size_t end = cardList.size();
    while (end != std::string_view::npos && !cardList.empty()) {
        const std::size_t comma = end == 0 ? std::string_view::npos : cardList.rfind(',', end - 1);
        const std::size_t begin = comma == std::string_view::npos ? 0 : comma + 1;
        const int position = positionOfCode(cardList.substr(begin, end - begin));
        if (position >= 0 && (placed & bitOf(static_cast<DeckPosition>(position))) == 0) {
            placed |= bitOf(static_cast<DeckPosition>(position));
            listed.push_back(static_cast<DeckPosition>(position));
        }
        end = comma;
    }
    return listed;
}

std::string shortestCardList(std::string_view cardList) {
    const auto listed = listedCards(cardList);
    std::string shortest;
    // The top card is the one listed last.
    for (auto position = listed.end(); position != listed.begin();) {
        if (!shortest.empty()) shortest += ',';
        shortest += deckCards()[*--position].code;
    }
    return shortest;
}

DeckOrder deckOrder(const ListedCards& listed, bool shuffle) {
    DeckOrder shuffled;
    std::iota(shuffled.begin(), shuffled.end(), DeckPosition{0});
    if (shuffle) {
        // The same permutation as shuffling the cards themselves: std::shuffle
        // depends only on the length of the range and the generator's output.
        std::random_device device;
        LazyMersenneTwister engine(device());
        std::shuffle(shuffled.begin(), shuffled.end(), engine);
    }
    if (listed.empty()) return shuffled;
    // The listed cards on top; the others keep their order below them,
    // written one after another without a branch per card: a listed card is
    // written too, and then written over.
    std::uint64_t isListed = 0;
    for (const auto position : listed) isListed |= bitOf(position);
    std::array<DeckPosition, deckSize + 1> order;
    std::size_t next = std::copy(listed.begin(), listed.end(), order.begin()) - order.begin();
    for (const auto position : shuffled) {
        order[next] = position;
        next += (isListed >> position & 1) ^ 1;
    }
    DeckOrder top;
    std::copy_n(order.begin(), deckSize, top.begin());
    return top;
}

}  // namespace holdem::internal
