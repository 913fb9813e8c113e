#pragma once

// Helpers shared by the engine tests: card lists from codes and back, and a
// member-by-member comparison of players.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Player.hpp"

// The 52 codes in unshuffled order: kind-major, each kind from 2 up to the ace.
inline std::vector<std::string> unshuffledCodes() {
    std::vector<std::string> codes;
    for (const std::string kind : {"C", "D", "S", "H"}) {
        for (const std::string value : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"}) {
            codes.push_back(kind + value);
        }
    }
    return codes;
}

inline std::vector<Card> cardsOf(const std::vector<std::string>& codes) {
    std::vector<Card> cards;
    for (const auto& code : codes) cards.emplace_back(code);
    return cards;
}

inline std::vector<std::string> codesOf(const std::vector<Card>& cards) {
    std::vector<std::string> codes;
    for (const auto& card : cards) codes.push_back(card.code);
    return codes;
}

// Equal, or both NaN (the percentages before a counted deal).
inline bool samePercentage(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

inline void expectSameCard(const Card& actual, const Card& expected) {
    EXPECT_EQ(actual.code, expected.code);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.score, expected.score);
}

inline void expectSameCards(const std::vector<Card>& actual, const std::vector<Card>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) expectSameCard(actual[i], expected[i]);
}

// Every member of two players, the Score's included.
inline void expectSamePlayer(const Player& actual, const Player& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(actual.wins, expected.wins);
    EXPECT_EQ(actual.losses, expected.losses);
    EXPECT_EQ(actual.draws, expected.draws);
    EXPECT_EQ(actual.chips, expected.chips);
    EXPECT_TRUE(samePercentage(actual.winPercentage, expected.winPercentage));
    EXPECT_TRUE(samePercentage(actual.lossPercentage, expected.lossPercentage));
    EXPECT_TRUE(samePercentage(actual.drawPercentage, expected.drawPercentage));
    EXPECT_EQ(actual.name, expected.name);
    expectSameCards(actual.cards, expected.cards);
    expectSameCards(actual.communityCards, expected.communityCards);
    expectSameCards(actual.score.playerCards, expected.score.playerCards);
    expectSameCards(actual.score.communityCards, expected.score.communityCards);
    expectSameCards(actual.score.cards, expected.score.cards);
    EXPECT_EQ(actual.score.handName, expected.score.handName);
    EXPECT_EQ(actual.score.points, expected.score.points);
}
