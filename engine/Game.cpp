#include "Game.hpp"

#include <cstddef>

#include "Deal.hpp"

using holdem::internal::countDeal;
using holdem::internal::dealInOnePass;

Game::Game(std::int32_t seats) : playerCount(0), deck("", true), winner("John Doe") {
    playerCount = seats;
    if (seats > 0) players.reserve(static_cast<std::size_t>(seats));
    for (std::int32_t seat = 1; seat <= seats; ++seat) players.emplace_back("Player " + std::to_string(seat));
}

namespace {

// The community cards dealt by the flop and by the river.
constexpr std::size_t flopCards = 3;
constexpr std::size_t riverCards = 5;

}  // namespace

// The stage hooks of the players are left out: all but showDown do nothing,
// and showDown's update is repeated by the counting. The hands are judged as
// they are dealt.
void Game::play(std::string cardList) { dealInOnePass(*this, cardList, riverCards); }

void Game::playTheFlop(std::string cardList) { dealInOnePass(*this, cardList, flopCards); }

void Game::start(std::string cardList) {
    deck = Deck(std::move(cardList), true);
    communityCards.clear();
    for (auto& player : players) {
        player.reset();
        Card first = deck.getCard();
        Card second = deck.getCard();
        player.setCards(std::move(first), std::move(second));
    }
}

void Game::addCommunityCards(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) communityCards.push_back(deck.getCard());
    for (auto& player : players) player.setCommunityCards(communityCards);
}

void Game::thePreFlop() {
    for (auto& player : players) player.thePreFlop();
}

void Game::theFlop() {
    addCommunityCards(3);
    for (auto& player : players) player.theFlop();
}

void Game::theTurn() {
    addCommunityCards(1);
    for (auto& player : players) player.theTurn();
}

void Game::theRiver() {
    addCommunityCards(1);
    for (auto& player : players) player.theRiver();
}

void Game::showdown() {
    for (auto& player : players) player.showDown();
}

void Game::updatePlayerStatistics() {
    for (auto& player : players) player.score.calculate();
    countDeal(*this);
}
