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
// play and playTheFlop deal in one pass. start, addCommunityCards, the
// stages and updatePlayerStatistics are the same deal taken step by step,
// for callers that look at the table between the steps: start, thePreFlop,
// theFlop, (theTurn, theRiver, showdown,) updatePlayerStatistics leave the
// table exactly as playTheFlop (play) does for the same dealing order.
class Game {
public:
    std::vector<Player> players;
    std::vector<Card> communityCards;
    std::int32_t playerCount;
    Deck deck;
    Player winner;

    explicit Game(std::int32_t playerCount);

    // A full deal: hole cards, flop, turn, river, showdown, statistics. At
    // most 23 players: a deal that needs more cards than a deck holds throws
    // std::out_of_range and leaves the table as it was.
    void play(std::string cardList);
    // A deal that stops after the flop; at most 24 players, as above.
    void playTheFlop(std::string cardList);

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
};
