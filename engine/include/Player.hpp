#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Score.hpp"

// One seat at a table: its hole cards, the community cards as last handed
// over, the evaluator of those cards, and its running results.
class Player {
public:
    std::int32_t wins;
    std::int32_t losses;
    std::int32_t draws;
    std::int32_t chips;
    // Percentages of all counted deals; NaN until the first update.
    double winPercentage;
    double lossPercentage;
    double drawPercentage;
    std::string name;
    std::vector<Card> cards;
    std::vector<Card> communityCards;
    Score score;

    explicit Player(std::string name);

    // Drops the cards of the last deal and starts a fresh Score; the
    // counters, chips, percentages and name stay.
    void reset();
    // Appends both cards to cards and hands all of cards to the Score.
    void setCards(Card first, Card second);
    // Replaces communityCards and hands them to the Score, which keeps only
    // the ones it does not hold yet.
    void setCommunityCards(std::vector<Card> cards);
    // Recomputes the percentages from the counters (NaN when all are 0).
    void update();

    // Hooks called by the table at each stage of a deal.
    void thePreFlop();
    void theFlop();
    void theTurn();
    void theRiver();
    void showDown();
};

// Inline, since a table recomputes every seat's percentages after every deal.
inline void Player::update() {
    const auto total = static_cast<double>(wins + losses + draws);
    winPercentage = wins / total * 100;
    lossPercentage = losses / total * 100;
    drawPercentage = draws / total * 100;
}
