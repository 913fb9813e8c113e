// The evaluator's pattern tests against a plain scan of the cards, each rule
// written out card by card as worded for the hand evaluator, over many
// generated hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Cards.hpp"
#include "Deck.hpp"
#include "Score.hpp"

namespace {

using Cards = std::vector<Card>;

int countNumber(const Cards& cards, std::int64_t number) {
    int count = 0;
    for (const auto& c : cards) count += c.number == number;
    return count;
}

int countKind(const Cards& cards, const std::string& kind) {
    int count = 0;
    for (const auto& c : cards) count += c.kind == kind;
    return count;
}

bool holdsKindValue(const Cards& cards, const std::string& kind, const std::string& value) {
    for (const auto& c : cards) {
        if (c.kind == kind && c.value == value) return true;
    }
    return false;
}

bool holdsKindNumber(const Cards& cards, const std::string& kind, std::int64_t number) {
    for (const auto& c : cards) {
        if (c.kind == kind && c.number == number) return true;
    }
    return false;
}

bool holdsNumber(const Cards& cards, std::int64_t number) { return countNumber(cards, number) > 0; }

bool refRoyalFlush(const Cards& cards) {
    for (const auto& c : cards) {
        bool all = true;
        for (const std::string value : {"A", "K", "Q", "J", "10"}) all = all && holdsKindValue(cards, c.kind, value);
        if (all) return true;
    }
    return false;
}

bool refStraightFlush(const Cards& cards) {
    for (const auto& c : cards) {
        for (const auto& low : cards) {
            if (low.kind != c.kind) continue;
            bool run = true;
            for (int step = 1; step <= 4; ++step) {
                run = run && holdsKindNumber(cards, low.kind, std::int64_t{low.number} + step);
            }
            if (run) return true;
        }
    }
    return false;
}

bool someNumberMoreThan(const Cards& cards, int times) {
    for (const auto& c : cards) {
        if (countNumber(cards, c.number) > times) return true;
    }
    return false;
}

bool refFourOfAKind(const Cards& cards) { return someNumberMoreThan(cards, 3); }

bool refFullHouse(const Cards& cards) {
    bool three = false;
    bool two = false;
    for (const auto& c : cards) {
        three = three || countNumber(cards, c.number) >= 3;
        two = two || countNumber(cards, c.number) == 2;
    }
    return three && two;
}

bool refFlush(const Cards& cards) {
    for (const auto& c : cards) {
        if (countKind(cards, c.kind) == 5) return true;
    }
    return false;
}

bool refStraight(const Cards& cards) {
    for (const auto& c : cards) {
        bool run = true;
        for (int step = 0; step <= 4; ++step) run = run && holdsNumber(cards, std::int64_t{c.number} + step);
        if (run) return true;
    }
    return false;
}

bool refThreeOfAKind(const Cards& cards) { return someNumberMoreThan(cards, 2); }

bool refTwoPair(const Cards& cards) {
    for (const auto& a : cards) {
        for (const auto& b : cards) {
            if (a.number != b.number && countNumber(cards, a.number) >= 2 && countNumber(cards, b.number) >= 2) {
                return true;
            }
        }
    }
    return false;
}

bool refOnePair(const Cards& cards) { return someNumberMoreThan(cards, 1); }

struct PatternRule {
    const char* name;
    double rank;
    bool (*reference)(const Cards&);
    bool (Score::*test)() const;
};

const std::array<PatternRule, 9> rules = {{
    {"RoyalFlush", 10, refRoyalFlush, &Score::isRoyalFlush},
    {"StraightFlush", 9, refStraightFlush, &Score::isStraightFlush},
    {"FourOfAKind", 8, refFourOfAKind, &Score::isFourOfAKind},
    {"FullHouse", 7, refFullHouse, &Score::isFullHouse},
    {"Flush", 6, refFlush, &Score::isFlush},
    {"Straight", 5, refStraight, &Score::isStraight},
    {"ThreeOfAKind", 4, refThreeOfAKind, &Score::isThreeOfAKind},
    {"TwoPair", 3, refTwoPair, &Score::isTwoPair},
    {"OnePair", 2, refOnePair, &Score::isOnePair},
}};

std::string describe(const Score& score) {
    std::string text = "player:";
    for (const auto& c : score.playerCards) text += " " + c.code;
    text += " community:";
    for (const auto& c : score.communityCards) text += " " + c.code;
    text += " cards:";
    for (const auto& c : score.cards) text += " " + c.code;
    return text;
}

// Compares the nine tests, the hand name and the points of a score (before
// and after calculate) with the reference. Returns the reference's name.
std::string expectMatchesReference(Score& score) {
    std::string name = "HighCard";
    double rank = 1;
    std::string mismatches;
    for (const auto& rule : rules) {
        const bool expected = rule.reference(score.cards);
        if ((score.*rule.test)() != expected) {
            mismatches += std::string(" ") + rule.name + (expected ? " expected true" : " expected false");
        }
        if (expected && name == "HighCard") {
            name = rule.name;
            rank = rule.rank;
        }
    }
    score.calculate();
    const Card& first = score.playerCards[0];
    const Card& second = score.playerCards[1];
    double points = first.score;
    points = second.score + points;
    points = points + rank;
    if (name == "HighCard") points = points + (first.score > second.score ? first.score : second.score);
    if (score.handName != name) mismatches += " handName " + score.handName + " expected " + name;
    if (score.points != points) mismatches += " points differ";
    for (const auto& rule : rules) {
        if ((score.*rule.test)() != rule.reference(score.cards)) mismatches += " a test changed after calculate";
    }
    EXPECT_EQ(mismatches, "") << describe(score);
    return name;
}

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
                for (std::size_t v = low; v <= high; ++v) pool.emplace_back(kindLetters[(firstKind + k) % 4] + valueTexts[v]);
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
        static const std::vector<std::string> codes = {"X5", "S010", "S14", "H1", "C0", "DZ", "SA1", "H-3", "X10", "d9",
                                                       "H2147483647", "S-2147483648", "H2147483646", "C-2147483647"};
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
        Cards cards = round % 2 ? generator.fromNarrowDeck(generator.pick(4, 6)) : generator.fromShuffledDeck(generator.pick(4, 6));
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
