#pragma once

// Helpers shared by the engine tests: member-by-member comparisons of cards
// and players. Card words and card lists come from the shared Cards.hpp.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Card.hpp"
#include "Cards.hpp"
#include "Player.hpp"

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
