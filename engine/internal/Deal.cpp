#include "Deal.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "CardLists.hpp"
#include "DeckCardWriter.hpp"
#include "DeckOrder.hpp"
#include "ScoreInternal.hpp"

namespace holdem::internal {

namespace {

// Whether a deck's texts are the deck cards' texts. They are one or two
// characters long: compared character by character, inline, where a
// comparison of strings calls a general comparison of memory for each.
bool sameTexts(const std::vector<std::string>& held, const std::vector<std::string>& texts) {
    if (held.size() != texts.size()) return false;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::string& a = held[i];
        const std::string& b = texts[i];
        if (a.size() != b.size()) return false;
        for (std::size_t c = 0; c < a.size(); ++c) {
            if (a[c] != b[c]) return false;
        }
    }
    return true;
}

void updatePercentages(Game& game) {
    for (auto& player : game.players) player.update();
}

// The last seat holding the highest points; 0 for a table without seats.
std::size_t winningSeat(const Game& game) {
    const auto& players = game.players;
    std::size_t best = 0;
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        if (players[seat].score.points >= players[best].score.points) best = seat;
    }
    return best;
}

// The wins, draws and losses of a deal whose winner record is copied.
void countResults(Game& game) {
    const Player& winner = game.winner;
    for (auto& player : game.players) {
        if (player.score.points != winner.score.points) {
            ++player.losses;
        } else if (player.name != winner.name) {
            ++player.draws;
        } else {
            ++player.wins;
        }
    }
}

}  // namespace

void dealInOnePass(Game& game, const std::string& cardList, std::size_t communityCount) {
    const std::size_t dealt = 2 * game.players.size() + communityCount;
    if (dealt > deckSize) {
        throw std::out_of_range("a deal of " + std::to_string(dealt) + " cards does not fit into one deck");
    }
    dealFromOrder(game, deckOrder(listedCards(cardList), true), communityCount);
}

void dealFromOrder(Game& game, const DeckOrder& order, std::size_t communityCount) {
    auto& players = game.players;
    const std::size_t holeCards = 2 * players.size();
    // Seat by seat two hole cards, then the community cards: the order in
    // which start and the stages take them from the top of the deck.
    const DeckPosition* community = order.data() + holeCards;
    // Each seat's hand as positions: its two hole cards, then the community.
    std::array<DeckPosition, deckSize> hand{};
    std::copy_n(community, communityCount, hand.begin() + 2);
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        hand[0] = order[2 * seat];
        hand[1] = order[2 * seat + 1];
        judgeDeckHand(players[seat].score, hand.data(), 2 + communityCount);
        holdDeal(players[seat], hand.data(), communityCount);
    }
    holdDeckCards(game.communityCards, community, communityCount);
    fillDeck(game.deck, order, holeCards + communityCount);
    countDeal(game);
}

void holdDeal(Player& player, const DeckPosition* hand, std::size_t communityCount) {
    const DeckPosition* const community = hand + 2;
    holdDeckCards(player.cards, hand, 2);
    holdDeckCards(player.communityCards, community, communityCount);
    Score& score = player.score;
    holdDeckCards(score.playerCards, hand, 2);
    holdDeckCards(score.communityCards, community, communityCount);
    holdDeckCards(score.cards, hand, 2 + communityCount);
}

void fillDeck(Deck& deck, const DeckOrder& order, std::size_t dealt) {
    if (!sameTexts(deck.kinds, deckKinds())) deck.kinds = deckKinds();
    if (!sameTexts(deck.values, deckValues())) deck.values = deckValues();
    holdDeckCards(deck.cards, order.data() + dealt, deckSize - dealt);
    deck.cardCount = deck.cards.size();
}

void countDeal(Game& game) {
    updatePercentages(game);
    if (game.players.empty()) return;
    game.winner = game.players[winningSeat(game)];
    countResults(game);
}

}  // namespace holdem::internal
