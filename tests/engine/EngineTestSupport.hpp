#pragma once

// Whole engine objects compared member by member, the members of each class
// listed in one place. Card words and card lists come from the shared
// Cards.hpp.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Card.hpp"
#include "Cards.hpp"
#include "Deck.hpp"
#include "Game.hpp"
#include "Player.hpp"
#include "Score.hpp"

// The members of each engine class in the order they are declared, through
// a structured binding of all of them: a member added to the class and not
// to its list stops the compile there.
inline auto members(const Card& c) {
    const auto& [code, kind, value, number, score] = c;
    return std::tie(code, kind, value, number, score);
}
inline auto members(const Score& s) {
    const auto& [playerCards, communityCards, cards, handName, points] = s;
    return std::tie(playerCards, communityCards, cards, handName, points);
}
inline auto members(const Player& p) {
    const auto& [wins, losses, draws, chips, winPercentage, lossPercentage, drawPercentage, name, cards, communityCards,
                 score] = p;
    return std::tie(wins, losses, draws, chips, winPercentage, lossPercentage, drawPercentage, name, cards,
                    communityCards, score);
}
inline auto members(const Deck& d) {
    const auto& [kinds, values, cards, cardCount] = d;
    return std::tie(kinds, values, cards, cardCount);
}
inline auto members(const Game& g) {
    const auto& [players, communityCards, playerCount, deck, winner] = g;
    return std::tie(players, communityCards, playerCount, deck, winner);
}

// Equal, or both NaN (the percentages before a counted deal).
inline bool samePercentage(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Every member of two objects of an engine class, nested objects and the
// cards of every list included; a difference is reported with the place of
// its member in members().
template <typename T>
void expectSame(const T& actual, const T& expected);
template <typename T>
void expectSameMember(const T& actual, const T& expected);

inline void expectSameMember(double actual, double expected) {
    EXPECT_TRUE(samePercentage(actual, expected)) << actual << " against " << expected;
}
template <typename T>
void expectSameMember(const std::vector<T>& actual, const std::vector<T>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        expectSameMember(actual[i], expected[i]);
    }
}
template <typename T>
void expectSameMember(const T& actual, const T& expected) {
    if constexpr (requires { members(actual); }) {
        expectSame(actual, expected);
    } else {
        EXPECT_EQ(actual, expected);
    }
}

template <typename T>
void expectSame(const T& actual, const T& expected) {
    const auto actualMembers = members(actual);
    const auto expectedMembers = members(expected);
    [&]<std::size_t... place>(std::index_sequence<place...>) {
        const auto compare = [&](auto member) {
            SCOPED_TRACE("member " + std::to_string(member()));
            expectSameMember(std::get<member()>(actualMembers), std::get<member()>(expectedMembers));
        };
        (compare(std::integral_constant<std::size_t, place>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(actualMembers)>>());
}

inline void expectSameCard(const Card& actual, const Card& expected) { expectSame(actual, expected); }

inline void expectSameCards(const std::vector<Card>& actual, const std::vector<Card>& expected) {
    expectSameMember(actual, expected);
}

inline void expectSamePlayer(const Player& actual, const Player& expected) {
    SCOPED_TRACE(expected.name);
    expectSame(actual, expected);
}
