// The evaluator's pattern tests against a plain scan of the cards, each rule
// written out card by card as worded for the hand evaluator (in
// ReferenceRules.hpp), over many generated hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Cards.hpp"
#include "Deck.hpp"
#include "ReferenceRules.hpp"
#include "Score.hpp"

namespace {

using namespace reference;

class HandGenerator {
public:
    HandGenerator() : random_(std::random_device{}()) {}

    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    // The first `count` cards of a shuffled deck.
    Cards fromShuffledDeck(std::size_t count) {
        Deck deck("", true);
        return Cards(deck.cards.begin(), deck.cards.begin() + static_cast<long>(count));
    }

    // Distinct cards from a narrow part of the deck (few kinds, a short
    // range of values), where the rare patterns are common.
    Cards fromNarrowDeck(std::size_t count) {
        Cards pool;
        const std::size_t kindCount = pick(1, 4);
        const std::size_t firstKind = pick(0, 3);
        while (pool.size() < count) {
            pool.clear();
            const std::size_t low = pick(0, 12);
            const std::size_t high = std::min<std::size_t>(12, low + pick(3, 7));
            for (std::size_t k = 0; k < kindCount; ++k) {
                for (std::size_t v = low; v <= high; ++v)
                    pool.emplace_back(kindLetters[(firstKind + k) % 4] + valueTexts[v]);
            }
        }
        std::shuffle(pool.begin(), pool.end(), random_);
        pool.erase(pool.begin() + static_cast<long>(count), pool.end());
        return pool;
    }

    // Cards drawn with repetition (the same card may come more than once).
    Cards withDuplicates(std::size_t count) {
        const Deck deck("", false);
        Cards cards;
        const std::size_t span = pick(4, 52);
        const std::size_t first = pick(0, 52 - span);
        for (std::size_t i = 0; i < count; ++i) cards.push_back(deck.cards[first + pick(0, span - 1)]);
        return cards;
    }

    Card nonStandard() {
        static const std::vector<std::string> codes = {
            "X5",  "S010", "S14", "H1",          "C0",           "DZ",          "SA1",
            "H-3", "X10",  "d9",  "H2147483647", "S-2147483648", "H2147483646", "C-2147483647"};
        return Card(codes[pick(0, codes.size() - 1)]);
    }

private:
    std::mt19937 random_;
};

Score scoreOf(const Cards& cards) {
    Score score;
    score.setPlayerCards(Cards(cards.begin(), cards.begin() + 2));
    score.setCommunityCards(Cards(cards.begin() + 2, cards.end()));
    return score;
}

TEST(ScoreReference, RandomHandsFromShuffledDecks) {
    HandGenerator generator;
    std::map<std::string, int> seen;
    for (int round = 0; round < 2500; ++round) {
        for (const std::size_t count : {5u, 6u, 7u}) {
            Score score = scoreOf(round % 2 ? generator.fromShuffledDeck(count) : generator.fromNarrowDeck(count));
            ASSERT_EQ(score.cards.size(), count);
            ++seen[expectMatchesReference(score)];
        }
    }
    // The generated hands reach every hand name, so every rule was compared
    // where it holds.
    for (const auto& rule : rules) EXPECT_GT(seen[rule.name], 0) << rule.name;
    EXPECT_GT(seen["HighCard"], 0);
}

TEST(ScoreReference, HandsWithDuplicateCards) {
    HandGenerator generator;
    for (int round = 0; round < 1500; ++round) {
        Score score;
        score.setPlayerCards(generator.withDuplicates(generator.pick(2, 9)));
        expectMatchesReference(score);
    }
}

TEST(ScoreReference, HandsWithNonStandardCards) {
    // Fixed hands where the odd card's value text and number disagree with
    // what a deck card of that number would have.
    const std::vector<std::vector<std::string>> fixed = {
        {"SA", "SK", "SQ", "SJ", "S010"},  // numbers 10 to 14, yet no "10" value: a straight flush only
        {"S10", "SJ", "SQ", "SK", "S14"},  // no "A" value: a straight flush only
        {"X5", "X6", "X7", "X8", "X9"},
        {"X5", "C5", "D5", "S5", "H2"},
        {"H1", "H2", "H3", "H4", "H5"},
        {"C0", "D0", "S9", "H9", "C9"},
        {"S010", "S10", "D10", "H2", "C3"},
        {"H2147483646", "H2147483647", "H-2147483648", "H-2147483647", "H-2147483646"},  // no run across the limit
        {"H2147483643", "H2147483644", "H2147483645", "H2147483646", "H2147483647"},
    };
    for (const auto& codes : fixed) {
        Score score;
        score.setPlayerCards(cardsOf(codes));
        expectMatchesReference(score);
    }
    Score straightFlush;
    straightFlush.setPlayerCards({Card("SA"), Card("SK"), Card("SQ"), Card("SJ"), Card("S010")});
    straightFlush.calculate();
    EXPECT_EQ(straightFlush.handName, "StraightFlush");

    HandGenerator generator;
    for (int round = 0; round < 800; ++round) {
        Cards cards = round % 2 ? generator.fromNarrowDeck(generator.pick(4, 6))
                                : generator.fromShuffledDeck(generator.pick(4, 6));
        const std::size_t odd = generator.pick(1, 2);
        for (std::size_t i = 0; i < odd; ++i) {
            cards.insert(cards.begin() + static_cast<long>(generator.pick(0, cards.size())), generator.nonStandard());
        }
        Score score;
        score.setPlayerCards(cards);
        expectMatchesReference(score);
    }
}

}  // namespace
