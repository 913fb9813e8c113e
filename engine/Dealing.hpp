#pragma once

// How cards are dealt: the 52 deck cards, card lists and the dealing order
// they give a deck, and the one-pass deal of a table. The deck, the table
// and the evaluator build on these free functions; all of them work on the
// public members of those classes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Card.hpp"

class Deck;
class Game;

constexpr std::size_t deckSize = 52;

// A deck card as its position in the unshuffled deck: kind * 13 + value,
// both counted in the order below.
using DeckPosition = std::uint8_t;
// A deck from the top card down, as positions.
using DeckOrder = std::array<DeckPosition, deckSize>;

// The kinds and the value texts in deck order, and the 52 cards built once
// from them in unshuffled (kind-major) order.
const std::vector<std::string>& deckKinds();   // "C", "D", "S", "H"
const std::vector<std::string>& deckValues();  // "2" ... "10", "J", "Q", "K", "A"
const std::vector<Card>& deckCards();

// The position of a card that is a deck card (a kind of deckKinds(), the
// value text of its number, that number from 2 to 14), or -1 for any other
// card.
int deckPositionOf(const Card& card);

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

// The cards of one deal, in one pass: a fresh shuffled deck with cardList
// on top, two cards per seat in seat order, then `communityCount` community
// cards, which every player and its Score receive; the deck keeps the rest.
// What start and the stages leave before updatePlayerStatistics. Throws
// std::out_of_range, before anything changes, when the deal needs more
// cards than a deck holds.
void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount);
