#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Deck.hpp"
#include "Player.hpp"

// One table: seats named "Player 1", "Player 2", ... in seat order, the deck
// and community cards of the current deal, and a copy of the last deal's
// winner ("John Doe" before the first deal).
//
// Callers need only play or playTheFlop; start, addCommunityCards, the
// stages and updatePlayerStatistics are their steps.
class Game {
public:
    std::vector<Player> players;
    std::vector<Card> communityCards;
    std::int32_t playerCount;
    Deck deck;
    Player winner;

    // At most 23 players for play and 24 for playTheFlop: a deal must fit
    // into 52 cards (dealing from an empty deck throws std::out_of_range).
    explicit Game(std::int32_t playerCount);

    // A new shuffled deck with cardList on top, then two cards per seat.
    void start(std::string cardList);
    // Deals `count` community cards and hands the list to every player.
    void addCommunityCards(std::int32_t count);

    void thePreFlop();
    void theFlop();
    void theTurn();
    void theRiver();
    void showdown();

    // Evaluates every hand, copies the last seat holding the highest points
    // into winner, and counts a win for it, a draw for every other seat with
    // equal points and a loss for the rest. The percentages are recomputed
    // before the counting, so they always lag one deal.
    void updatePlayerStatistics();

    // A full deal: hole cards, flop, turn, river, showdown, statistics.
    void play(std::string cardList);
    // A deal that stops after the flop.
    void playTheFlop(std::string cardList);

private:
    // play or playTheFlop in one pass over a dealing order, with the same
    // result as the stage-by-stage sequence; the deck is filled in once, at
    // the end, with the cards left over.
    void deal(const std::string& cardList, bool fullDeal);

    // The last card list dealt and the cards it puts on top: callers deal
    // the same list over and over.
    std::string lastCardList_;
    std::vector<std::uint8_t> lastListedCards_;
};
