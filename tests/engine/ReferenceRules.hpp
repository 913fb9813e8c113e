/*
 * Gives the tests a second judgement of a hand to hold against Score. Small counting helpers feed
 * one function per pattern, and a table ordered from best to worst ties each function to its rank
 * and to the Score method it checks. The first entry that holds names the hand, and the final
 * comparison runs the same cards through Score and gathers every difference into one failure
 * message.
 */
#pragma once

// The evaluator's rules written out card by card as worded, a reference for
// the evaluator's tests: each pattern scanned literally over the cards.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Card.hpp"
#include "Score.hpp"

namespace reference {

using Cards = std::vector<Card>;

// Takes a 64-bit number so that callers can ask for a value just past the 32-bit range; no card
// matches it and the count is 0.
inline int countNumber(const Cards& cards, std::int64_t number) {
    int count = 0;
    for (const auto& c : cards) count += c.number == number;
    return count;
}

inline int countKind(const Cards& cards, const std::string& kind) {
    int count = 0;
    for (const auto& c : cards) count += c.kind == kind;
    return count;
}

// Compares the value text, not the number: S010 has the number 10 but not the value "10", so it
// cannot complete a royal flush.
inline bool holdsKindValue(const Cards& cards, const std::string& kind, const std::string& value) {
    for (const auto& c : cards) {
        if (c.kind == kind && c.value == value) return true;
    }
    return false;
}

inline bool holdsKindNumber(const Cards& cards, const std::string& kind, std::int64_t number) {
    for (const auto& c : cards) {
        if (c.kind == kind && c.number == number) return true;
    }
    return false;
}

inline bool holdsNumber(const Cards& cards, std::int64_t number) { return countNumber(cards, number) > 0; }

inline bool refRoyalFlush(const Cards& cards) {
    for (const auto& c : cards) {
        bool all = true;
        for (const std::string value : {"A", "K", "Q", "J", "10"}) all = all && holdsKindValue(cards, c.kind, value);
        if (all) return true;
    }
    return false;
}

// Tries every card as the low end of a run within its own kind. The low card is itself in the
// hand, so only the four steps above it are looked up.
inline bool refStraightFlush(const Cards& cards) {
    for (const auto& c : cards) {
        for (const auto& low : cards) {
            if (low.kind != c.kind) continue;
            bool run = true;
            for (int step = 1; step <= 4; ++step) {
                // Widened before the addition: from 2147483647 the next step is 2147483648, which
                // no card has, so a run cannot wrap round to the negative numbers.
                run = run && holdsKindNumber(cards, low.kind, std::int64_t{low.number} + step);
            }
            if (run) return true;
        }
    }
    return false;
}

// The limit is exclusive: 3 asks for at least four equal numbers, 1 for at least two.
inline bool someNumberMoreThan(const Cards& cards, int times) {
    for (const auto& c : cards) {
        if (countNumber(cards, c.number) > times) return true;
    }
    return false;
}

inline bool refFourOfAKind(const Cards& cards) { return someNumberMoreThan(cards, 3); }

// The pair must be exactly two of a number, while the triple may be larger. So 3+2+2 is a full
// house, but 3+3+1 is not.
inline bool refFullHouse(const Cards& cards) {
    bool three = false;
    bool two = false;
    for (const auto& c : cards) {
        three = three || countNumber(cards, c.number) >= 3;
        two = two || countNumber(cards, c.number) == 2;
    }
    return three && two;
}

// Exactly five: six or seven cards of one kind do not count as a flush.
inline bool refFlush(const Cards& cards) {
    for (const auto& c : cards) {
        if (countKind(cards, c.kind) == 5) return true;
    }
    return false;
}

// The ace counts only as 14, so A-2-3-4-5 is no run while 10 to A is one.
inline bool refStraight(const Cards& cards) {
    for (const auto& c : cards) {
        bool run = true;
        for (int step = 0; step <= 4; ++step) run = run && holdsNumber(cards, std::int64_t{c.number} + step);
        if (run) return true;
    }
    return false;
}

inline bool refThreeOfAKind(const Cards& cards) { return someNumberMoreThan(cards, 2); }

inline bool refTwoPair(const Cards& cards) {
    for (const auto& a : cards) {
        for (const auto& b : cards) {
            // The numbers must differ, or four of a kind would pass as two pairs. Larger groups
            // count as pairs too, so a full house also satisfies this.
            if (a.number != b.number && countNumber(cards, a.number) >= 2 && countNumber(cards, b.number) >= 2) {
                return true;
            }
        }
    }
    return false;
}

inline bool refOnePair(const Cards& cards) { return someNumberMoreThan(cards, 1); }

struct PatternRule {
    const char* name;
    double rank;
    bool (*reference)(const Cards&);
    bool (Score::*test)() const;
};

// Order matters, because strong hands satisfy weaker patterns as well: a 3+2 hand is also
// ThreeOfAKind, TwoPair and OnePair, and only the earlier FullHouse entry gives it the right name.
inline const std::array<PatternRule, 9> rules = {{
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

inline std::string describe(const Score& score) {
    std::string text = "player:";
    for (const auto& c : score.playerCards) text += " " + c.code;
    text += " community:";
    for (const auto& c : score.communityCards) text += " " + c.code;
    text += " cards:";
    for (const auto& c : score.cards) text += " " + c.code;
    return text;
}

// The name and rank value of the first rule that holds, "HighCard" and 1
// when none does.
inline std::pair<std::string, double> referenceHand(const Cards& cards) {
    for (const auto& rule : rules) {
        if (rule.reference(cards)) return {rule.name, rule.rank};
    }
    return {"HighCard", 1};
}

// Compares the nine tests, the hand name and the points of a score (before
// and after calculate) with the reference. Returns the reference's name.
inline std::string expectMatchesReference(Score& score) {
    const auto [name, rank] = referenceHand(score.cards);
    std::string mismatches;
    for (const auto& rule : rules) {
        const bool expected = rule.reference(score.cards);
        if ((score.*rule.test)() != expected) {
            mismatches += std::string(" ") + rule.name + (expected ? " expected true" : " expected false");
        }
    }
    score.calculate();
    // The score must hold at least two player cards here; community cards add nothing to the
    // points directly.
    const Card& first = score.playerCards[0];
    const Card& second = score.playerCards[1];
    // The sum is built step by step because it is compared exactly below. For S6 and DA as
    // HighCard it goes 0.06, 0.2, 1.2, 1.34.
    double points = first.score;
    points = second.score + points;
    points = points + rank;
    if (name == "HighCard") points = points + (first.score > second.score ? first.score : second.score);
    if (score.handName != name) mismatches += " handName " + score.handName + " expected " + name;
    if (score.points != points) mismatches += " points differ";
    // A second pass shows that the pattern tests give the same answers once calculate has stored
    // its results.
    for (const auto& rule : rules) {
        if ((score.*rule.test)() != rule.reference(score.cards)) mismatches += " a test changed after calculate";
    }
    EXPECT_EQ(mismatches, "") << describe(score);
    return name;
}

}  // namespace reference
