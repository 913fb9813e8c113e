#pragma once

// Whole engine objects compared member by member, the members of each class
// listed in one place. Card words and card lists come from the shared
// Cards.hpp.

#include <gtest/gtest.h>

#include <algorithm>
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

// The members of each engine class in the order they are declared. Beside
// each list, its members laid out one after another must fill the class: a
// member added to the class and not to its list fails there, at compile
// time.
inline auto members(const Card& c) { return std::tie(c.code, c.kind, c.value, c.number, c.score); }
inline auto members(const Score& s) { return std::tie(s.playerCards, s.communityCards, s.cards, s.handName, s.points); }
inline auto members(const Player& p) {
    return std::tie(p.wins, p.losses, p.draws, p.chips, p.winPercentage, p.lossPercentage, p.drawPercentage, p.name,
                    p.cards, p.communityCards, p.score);
}
inline auto members(const Deck& d) { return std::tie(d.kinds, d.values, d.cards, d.cardCount); }
inline auto members(const Game& g) { return std::tie(g.players, g.communityCards, g.playerCount, g.deck, g.winner); }

// The size of a class whose members are those of a members() list, each at
// the next offset its alignment allows.
template <typename Members>
struct LaidOut;
template <typename... Member>
struct LaidOut<std::tuple<const Member&...>> {
    static constexpr std::size_t size = [] {
        std::size_t end = 0;
        std::size_t alignment = 1;
        const auto place = [&](std::size_t size, std::size_t align) {
            end = (end + align - 1) / align * align + size;
            alignment = std::max(alignment, align);
        };
        (place(sizeof(Member), alignof(Member)), ...);
        return (end + alignment - 1) / alignment * alignment;
    }();
};
template <typename T>
constexpr bool allListed = sizeof(T) == LaidOut<decltype(members(std::declval<const T&>()))>::size;
static_assert(allListed<Card>, "a Card member is missing from members(const Card&)");
static_assert(allListed<Score>, "a Score member is missing from members(const Score&)");
static_assert(allListed<Player>, "a Player member is missing from members(const Player&)");
static_assert(allListed<Deck>, "a Deck member is missing from members(const Deck&)");
static_assert(allListed<Game>, "a Game member is missing from members(const Game&)");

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
