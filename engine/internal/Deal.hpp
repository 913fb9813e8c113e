#pragma once

// The one-pass deal of a table and its counting: what Game's play and
// playTheFlop do, written from deck positions.

#include <cstddef>
#include <string>

#include "Deck.hpp"
#include "DeckTexts.hpp"
#include "Game.hpp"
#include "Player.hpp"

namespace holdem::internal {

// One whole deal in one pass: a fresh shuffled deck with cardList on top,
// two cards per seat in seat order, then `communityCount` community cards,
// which every player and its Score receive; every hand judged, the deck
// keeping the rest, and the deal counted. What start, the stages and
// updatePlayerStatistics leave. Throws std::out_of_range, before anything
// changes, when the deal needs more cards than a deck holds.
void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount);

// The same for a deck of the given order, whose cards the deal must fit.
void dealFromOrder(Game& game, const DeckOrder& order, std::size_t communityCount);

// The cards that reset, setCards with the two hole cards and
// setCommunityCards with each stage's community list leave in a player and
// its Score, when all the cards are distinct (as those of one deal are): the
// Score then skips none. `hand` holds the positions of the two hole cards,
// then the community. The hand name and points are judgeDeckHand's.
void holdDeal(Player& player, const DeckPosition* hand, std::size_t communityCount);

// Turns the deck into the deck of that order minus its first `dealt`
// cards, assigning over the cards and texts it already holds.
void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt);

// The statistics of a deal whose hands are judged: every player's
// percentages recomputed from its counters (so that they lag one deal), the
// last seat holding the highest points copied into the winner record, and a
// win counted for it, a draw for every other seat with equal points and a
// loss for the rest.
void countDeal(Game& game);

}  // namespace holdem::internal
