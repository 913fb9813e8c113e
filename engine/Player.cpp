/*
 * Keeps one player's running tallies and current deal, handing the cards on to its score.
 */
#include "Player.hpp"

#include <limits>

Player::Player(std::string playerName)
    : wins(0),
      losses(0),
      draws(0),
      chips(1000),
      winPercentage(std::numeric_limits<double>::quiet_NaN()),
      lossPercentage(std::numeric_limits<double>::quiet_NaN()),
      drawPercentage(std::numeric_limits<double>::quiet_NaN()),
      name(std::move(playerName)) {}

void Player::reset() {
    cards.clear();
    communityCards.clear();
    // Only the deal is dropped; tallies, percentages and chips carry over.
    score = Score();
}

void Player::setCards(Card first, Card second) {
    cards.push_back(std::move(first));
    cards.push_back(std::move(second));
    score.setPlayerCards(cards);
}

void Player::setCommunityCards(std::vector<Card> community) {
    communityCards = std::move(community);
    // Score skips cards it holds, so a four-card list after the same three-card flop adds just the
    // new one.
    score.setCommunityCards(communityCards);
}

void Player::thePreFlop() {}
void Player::theFlop() {}
void Player::theTurn() {}
void Player::theRiver() {}
void Player::showDown() { update(); }
