#pragma once

// The 52 deck cards, card lists and the deck order they give, and deck cards
// written into a vector of cards by their positions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Card.hpp"

namespace holdem::internal {

constexpr std::size_t deckSize = 52;

// A deck card as its position in the unshuffled deck: kind * 13 + value,
// both counted in the order below.
using DeckPosition = std::uint8_t;
// A deck from the top card down, as positions.
using DeckOrder = std::array<DeckPosition, deckSize>;

// The kind texts and the value texts of the deck cards, in deck order.
inline constexpr std::array<std::string_view, 4> deckKindTexts = {"C", "D", "S", "H"};
inline constexpr std::array<std::string_view, 13> deckValueTexts = {"2", "3",  "4", "5", "6", "7", "8",
                                                                    "9", "10", "J", "Q", "K", "A"};

// The same texts as a Deck holds them, and the 52 cards built once from them
// in unshuffled (kind-major) order.
const std::vector<std::string>& deckKinds();
const std::vector<std::string>& deckValues();
const std::vector<Card>& deckCards();

// The index of each one-letter text among `texts` by its letter, -1 for
// every other letter.
template <std::size_t count>
constexpr std::array<std::int16_t, 256> indexByLetter(const std::array<std::string_view, count>& texts) {
    std::array<std::int16_t, 256> indices{};
    indices.fill(-1);
    for (std::size_t i = 0; i < count; ++i) {
        if (texts[i].size() == 1) indices[static_cast<unsigned char>(texts[i][0])] = static_cast<std::int16_t>(i);
    }
    return indices;
}

inline constexpr auto deckKindOfLetter = indexByLetter(deckKindTexts);

// The position of a card that is a deck card (a kind of the deck, the value
// text of its number, that number from 2 to 14), or -1 for any other card.
// Every test comes out the same way for all deck cards, so that judging a
// hand of them costs no mispredicted branches.
inline int deckPositionOf(const Card& card) {
    constexpr std::int32_t lowest = 2;
    if (card.number < lowest || card.number >= lowest + static_cast<std::int32_t>(deckValueTexts.size())) return -1;
    if (card.kind.size() != 1) return -1;
    const int kind = deckKindOfLetter[static_cast<unsigned char>(card.kind[0])];
    const auto value = static_cast<std::size_t>(card.number - lowest);
    const std::string_view text = deckValueTexts[value];
    // Value texts are one or two characters: the first and the last decide.
    if (kind < 0 || card.value.size() != text.size()) return -1;
    if (card.value[0] != text[0] || card.value.back() != text.back()) return -1;
    return kind * static_cast<int>(deckValueTexts.size()) + static_cast<int>(value);
}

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

// The cards that a card list puts on top of a deck, top card first. The
// list is split at every comma; a piece counts only when it is exactly the
// code of a deck card, and moving each one to the top in turn leaves the
// cards ordered by their last mention, the last-mentioned topmost.
ListedCards listedCards(std::string_view cardList);

// The shortest card list that puts the same cards on top as cardList: each
// listed card once, in the order of their last mentions.
std::string shortestCardList(std::string_view cardList);

// The order of a deck built with the listed cards on top: the 52 cards
// unshuffled, or shuffled as every shuffled deck is (one draw from a fresh
// std::random_device seeds an MT19937 that drives std::shuffle), then the
// listed cards moved on top.
DeckOrder deckOrder(const ListedCards& listed, bool shuffle);

// The deal's own writer of deck cards, beside Card's: measured in paired
// whole-program runs, it earns about 9 % of handcensus' time against
// Card's writer alone (median of 9 pairs).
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
// Nearly always `to` is a
// deck card too, with texts of the same lengths, whose characters are then
// stored in place; one card in seven has the other value length ("10"
// against any other value), and its texts grow or shrink by that character
// first. Any other card is assigned through Card's writer.
inline void writeDeckCard(Card& to, const DeckCardFields& from, DeckPosition position) {
    const std::size_t valueSize = from.valueSize;
    if (!fitsDeckCard(to, valueSize)) [[unlikely]] {
        if (!fitsDeckCard(to, 3 - valueSize)) {
            to = deckCards()[position];
            return;
        }
        if (valueSize == 2) {
            to.value.push_back(from.valueLast);
            to.code.push_back(from.valueLast);
        } else {
            to.value.pop_back();
            to.code.pop_back();
        }
    }
    // Every field is read before any character is written, as in Card's
    // writer.
    const char kind = from.kind;
    const char valueFirst = from.valueFirst;
    const char valueLast = from.valueLast;
    const std::int32_t number = from.number;
    const double score = from.score;
    char* const codeText = to.code.data();
    char* const valueText = to.value.data();
    char* const kindText = to.kind.data();
    kindText[0] = kind;
    valueText[0] = valueFirst;
    valueText[valueSize - 1] = valueLast;
    codeText[0] = kind;
    codeText[1] = valueFirst;
    codeText[valueSize] = valueLast;
    to.number = number;
    to.score = score;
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
