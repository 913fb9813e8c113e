#pragma once

// How cards are dealt: the 52 deck cards, copying cards in place, card lists
// and the deck order they give, and the one-pass deal of a table. The deck,
// the table and the evaluator build on these free functions, which work on
// the public members of those classes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Card.hpp"

class Deck;
class Game;
class Player;
class Score;

// ---------------------------------------------------------------------------
// The deck cards

constexpr std::size_t deckSize = 52;

// A deck card as its position in the unshuffled deck: kind * 13 + value,
// both counted in the order below.
using DeckPosition = std::uint8_t;
// A deck from the top card down, as positions.
using DeckOrder = std::array<DeckPosition, deckSize>;

// The kind texts and the value texts of the deck cards, in deck order.
inline constexpr std::array<std::string_view, 4> deckKindTexts = {"C", "D", "S", "H"};
inline constexpr std::array<std::string_view, 13> deckValueTexts = {"2", "3", "4",  "5", "6", "7", "8",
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

// ---------------------------------------------------------------------------
// Copying cards in place

// Whether a card's texts have the lengths a deck card's have: a kind of one
// character, a value of one or two, and a code of both.
inline bool hasDeckShape(const Card& card) {
    const std::size_t value = card.value.size();
    // One test instead of three branches: `|` on purpose.
    return ((card.kind.size() ^ 1) | ((value - 1) & ~std::size_t{1}) | (card.code.size() ^ (value + 1))) == 0;
}

// Whether `from` has deck shape and `to` texts of the same lengths.
inline bool sameDeckShape(const Card& to, const Card& from) {
    const std::size_t value = from.value.size();
    // One test instead of six branches: `|` on purpose; each term is zero
    // when its lengths agree.
    return ((to.kind.size() ^ 1) | (from.kind.size() ^ 1) | (to.value.size() ^ value) | ((value - 1) & ~std::size_t{1}) |
            (to.code.size() ^ from.code.size()) | (from.code.size() ^ (value + 1))) == 0;
}

// Copies the texts of `from`, a card of deck shape, into `to`'s texts of the
// same lengths: the first and the last character of the code and the value,
// and the middle one of a three-character code, which is its second. Every
// character is read before any is written, since a written character could
// otherwise be a text's own bookkeeping as far as the compiler knows.
inline void copyDeckShapedTexts(Card& to, const Card& from) {
    const std::size_t last = from.value.size() - 1;
    const char* code = from.code.data();
    const char* value = from.value.data();
    const char characters[] = {from.kind[0], value[0], value[last], code[0], code[1], code[last + 1]};
    char* toCode = to.code.data();
    char* toValue = to.value.data();
    char* toKind = to.kind.data();
    toKind[0] = characters[0];
    toValue[0] = characters[1];
    toValue[last] = characters[2];
    toCode[0] = characters[3];
    toCode[1] = characters[4];
    toCode[last + 1] = characters[5];
}

// The texts of any two cards; out of line, off the common path.
void assignCardTexts(Card& to, const Card& from);

// Makes `to` a copy of `from`, as Card's copy assignment does. A deal
// assigns cards over cards, nearly always deck cards whose texts have the
// same lengths; those are copied character by character into the storage
// the texts already have, inline and without a branch on their lengths.
// Any other texts go through assignCardTexts.
inline void assignCard(Card& to, const Card& from) {
    if (sameDeckShape(to, from)) {
        copyDeckShapedTexts(to, from);
    } else {
        assignCardTexts(to, from);
    }
    to.number = from.number;
    to.score = from.score;
}

// ---------------------------------------------------------------------------
// Writing deck cards over the cards of a table

// What writing a deck card over a card of the same lengths stores: the kind
// letter, the first and last character of the value (they are also the
// code's second and last), the value's length, the number and the score.
struct DeckCardFields {
    char kind;
    char valueFirst;
    char valueLast;
    std::uint8_t valueSize;
    std::int32_t number;
    double score;
};

// The fields of the 52 deck cards, in deck order, read from deckCards().
std::array<DeckCardFields, deckSize> buildDeckCardFields();
// Inline, since every vector a deal writes asks for them.
inline const std::array<DeckCardFields, deckSize>& deckCardFields() {
    static const auto fields = buildDeckCardFields();
    return fields;
}

// Whether the texts of `card` have the lengths of a deck card's whose value
// has `valueSize` characters.
inline bool fitsDeckCard(const Card& card, std::size_t valueSize) {
    // One test instead of three branches: `|` on purpose.
    return ((card.kind.size() ^ 1) | (card.value.size() ^ valueSize) | (card.code.size() ^ (valueSize + 1))) == 0;
}

// Makes `to` a copy of the deck card at `position`, whose fields are `from`.
// A deal does this about a hundred times, nearly always over a deck card
// whose texts have the same lengths: their characters are then stored in
// place, read from the small table of fields rather than from the card's
// texts. One card in seven has the other value length ("10" against any
// other value); its texts grow or shrink by the one character first. Any
// other card is assigned whole.
inline void writeDeckCard(Card& to, const DeckCardFields& from, DeckPosition position) {
    const std::size_t valueSize = from.valueSize;
    if (!fitsDeckCard(to, valueSize)) [[unlikely]] {
        if (!fitsDeckCard(to, 3 - valueSize)) {
            assignCard(to, deckCards()[position]);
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
    // Every character is read before any is written, since a written
    // character could otherwise be a text's own bookkeeping as far as the
    // compiler knows.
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

// ---------------------------------------------------------------------------
// Card lists, decks and deals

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

// Turns the deck into the deck of that order minus its first `dealt`
// cards, assigning over the cards and texts it already holds.
void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt);

// The cards that reset, setCards with the two hole cards and
// setCommunityCards with each stage's community list leave in a player and
// its Score, when all the cards are distinct (as those of one deal are): the
// Score then skips none. `hand` holds the positions of the two hole cards,
// then the community. The hand name and points are judgeDeckHand's.
void holdDeal(Player& player, const DeckPosition* hand, std::size_t communityCount);

// The winner record as a copy of the player at `seat`, whose hand is `hand`:
// its cards written from the positions, as holdDeal writes them.
void holdWinner(Game& game, std::size_t seat, const DeckPosition* hand, std::size_t communityCount);

// Sets handName and points of a Score whose cards are (or are about to be)
// the distinct deck cards at `positions`, its two player cards first: what calculate
// sets, read from the positions instead of the cards. Defined with the hand
// rules, in Score.cpp.
void judgeDeckHand(Score& score, const DeckPosition* positions, std::size_t count);

// The statistics of a deal whose hands are judged: every player's
// percentages recomputed from its counters (so that they lag one deal), the
// last seat holding the highest points copied into the winner record, and a
// win counted for it, a draw for every other seat with equal points and a
// loss for the rest. countDeal does all of it; the one-pass deal does the
// same with its own copy of the winner.
void countDeal(Game& game);
void updatePercentages(Game& game);
// The last seat holding the highest points; 0 for a table without seats.
std::size_t winningSeat(const Game& game);
// The wins, draws and losses of a deal whose winner record is copied.
void countResults(Game& game);

// One whole deal in one pass: a fresh shuffled deck with cardList on top,
// two cards per seat in seat order, then `communityCount` community cards,
// which every player and its Score receive; every hand judged, the deck
// keeping the rest, and the deal counted. What start, the stages and
// updatePlayerStatistics leave. Throws std::out_of_range, before anything
// changes, when the deal needs more cards than a deck holds.
void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount);

// The same for a deck of the given order, whose cards the deal must fit.
void dealFromOrder(Game& game, const DeckOrder& order, std::size_t communityCount);
