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
// Card lists, decks and deals

// The cards that a card list puts on top of a deck, top card first. The
// list is split at every comma; a piece counts only when it is exactly the
// code of a deck card, and moving each one to the top in turn leaves the
// cards ordered by their last mention, the last-mentioned topmost.
std::vector<DeckPosition> listedCards(std::string_view cardList);

// The shortest card list that puts the same cards on top as cardList: each
// listed card once, in the order of their last mentions.
std::string shortestCardList(std::string_view cardList);

// The order of a deck built with the listed cards on top: the 52 cards
// unshuffled, or shuffled as every shuffled deck is (one draw from a fresh
// std::random_device seeds an MT19937 that drives std::shuffle), then the
// listed cards moved on top.
DeckOrder deckOrder(const std::vector<DeckPosition>& listed, bool shuffle);

// Turns the deck into the deck of that order minus its first `dealt`
// cards, assigning over the cards and texts it already holds.
void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt);

// Sets handName and points of a Score whose cards are the deck cards at
// `positions`, its two player cards first: what calculate sets, read from
// the positions instead of the cards' texts. Defined with the hand rules, in
// Score.cpp.
void judgeDeckHand(Score& score, const DeckPosition* positions, std::size_t count);

// The statistics of a deal whose hands are judged: every player's
// percentages recomputed from its counters (so that they lag one deal), the
// last seat holding the highest points copied into the winner record, and a
// win counted for it, a draw for every other seat with equal points and a
// loss for the rest.
void countDeal(Game& game);

// The cards of one deal, in one pass: a fresh shuffled deck with cardList
// on top, two cards per seat in seat order, then `communityCount` community
// cards, which every player and its Score receive, and every hand judged;
// the deck keeps the rest. What start, the stages and the evaluation part of
// updatePlayerStatistics leave. Throws
// std::out_of_range, before anything changes, when the deal needs more
// cards than a deck holds.
void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount);

// The same for a deck of the given order, whose cards the deal must fit.
void dealFromOrder(Game& game, const DeckOrder& order, std::size_t communityCount);
