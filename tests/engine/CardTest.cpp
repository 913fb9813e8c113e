#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Card.hpp"
#include "EngineTestSupport.hpp"

namespace {

struct CardCase {
    std::string code;
    std::string kind;
    std::string value;
    std::int32_t number;
    double score;
};

TEST(Card, FieldsFollowFromTheCode) {
    const std::vector<CardCase> cases = {
        {"H10", "H", "10", 10, 0.1}, {"DA", "D", "A", 14, 0.14}, {"CQ", "C", "Q", 12, 0.12}, {"C2", "C", "2", 2, 0.02},
        {"SJ", "S", "J", 11, 0.11},  {"HK", "H", "K", 13, 0.13}, {"H3", "H", "3", 3, 0.03},  {"D9", "D", "9", 9, 0.09},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.code);
        const Card card(expected.code);
        EXPECT_EQ(card.code, expected.code);
        EXPECT_EQ(card.kind, expected.kind);
        EXPECT_EQ(card.value, expected.value);
        EXPECT_EQ(card.number, expected.number);
        // number * 0.01 is the double nearest to number / 100, so the
        // literal compares equal.
        EXPECT_EQ(card.score, expected.score);
    }
}

TEST(Card, EveryDeckCardHasScoreNumberTimesOneHundredth) {
    // In deck order the values run from 2 up to the ace within each kind.
    for (const auto& code : cardCodes()) {
        SCOPED_TRACE(code);
        const Card card(code);
        const auto value = static_cast<std::size_t>(deckPosition(code)) % valueTexts.size();
        EXPECT_EQ(card.number, static_cast<std::int32_t>(value) + 2);
        EXPECT_EQ(card.score, static_cast<double>(card.number) * 0.01);
        EXPECT_EQ(card.code, card.kind + card.value);
    }
}

TEST(Card, ScoresCompareWithLiterals) {
    for (const std::string kind : {"C", "D", "S", "H"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Card(kind + "J").score < 0.11);
        EXPECT_FALSE(Card(kind + "A").score < 0.14);
        EXPECT_TRUE(Card(kind + "K").score < 0.14);
        EXPECT_TRUE(Card(kind + "10").score < 0.11);
    }
}

TEST(Card, CopyIsIndependentOfItsSource) {
    const Card source("SJ");
    Card copy(source);
    EXPECT_EQ(copy.code, "SJ");
    EXPECT_EQ(copy.kind, "S");
    EXPECT_EQ(copy.value, "J");
    EXPECT_EQ(copy.number, 11);
    EXPECT_EQ(copy.score, source.score);

    copy = Card("D2");
    EXPECT_EQ(copy.code, "D2");
    EXPECT_EQ(copy.number, 2);
    EXPECT_EQ(source.code, "SJ");
    EXPECT_EQ(source.kind, "S");
    EXPECT_EQ(source.value, "J");
    EXPECT_EQ(source.number, 11);
    EXPECT_EQ(source.score, 0.11);

    Card assigned("H4");
    assigned = source;
    assigned.code[0] = 'X';
    EXPECT_EQ(source.code, "SJ");
    EXPECT_EQ(assigned.number, 11);
}

// Assignment between cards whose texts have equal and different lengths;
// moving a card is the same as copying it, so the source keeps its fields.
TEST(Card, AssignmentAndMovingCopyAllFields) {
    const std::vector<std::string> codes = {"H10", "S14", "X12", "DA", "C2", "S010", "X"};
    for (const auto& to : codes) {
        for (const auto& from : codes) {
            SCOPED_TRACE(from + " assigned to " + to);
            const Card expected(from);

            Card copied(to);
            const Card source(from);
            copied = source;
            expectSameCard(copied, expected);

            Card moved(to);
            Card moveSource(from);
            moved = std::move(moveSource);
            expectSameCard(moved, expected);
            expectSameCard(moveSource, expected);  // NOLINT(bugprone-use-after-move): a moved card is copied
        }
    }
}

// Cards whose fields were changed after they were built: copying and
// assignment must not rely on the texts having a card's usual lengths, on
// either side.
TEST(Card, AssignmentOverAndFromChangedCards) {
    const auto changed = [](const std::string& code, int change) {
        Card card(code);
        // Texts are moved in: assigning a literal to a one-character string
        // makes g++ 12 warn falsely (-Wrestrict).
        switch (change) {
            case 0: card.kind = std::string(); break;
            case 1: card.kind = std::string("HH"); break;
            case 2: card.value = std::string(); break;
            case 3: card.code = std::string("a much longer code than any card has"); break;
            case 4:
                card.value = std::string("10");
                card.code = std::string("S6");
                break;
            case 5:
                card.kind = std::string("X");
                card.number = 99;
                card.score = 5;
                break;
            default: break;
        }
        return card;
    };
    for (const std::string code : {"H10", "DA", "S7"}) {
        for (int change = 0; change <= 6; ++change) {
            for (const std::string other : {"C2", "H10", "X12", "S010"}) {
                SCOPED_TRACE(code + " changed " + std::to_string(change) + ", " + other);
                const Card source = changed(code, change);
                const Card copied(source);  // NOLINT(performance-unnecessary-copy-initialization): the copy under test
                expectSameCard(copied, source);
                Card target(other);
                target = source;
                expectSameCard(target, source);

                Card changedTarget = changed(code, change);
                const Card plain(other);
                changedTarget = plain;
                expectSameCard(changedTarget, plain);
            }
        }
    }
}

TEST(Card, MoveConstructionCopiesAndLeavesTheSource) {
    for (const std::string code : {"H10", "DA", "C2", "S010", "X"}) {
        SCOPED_TRACE(code);
        Card source(code);
        const Card moved(std::move(source));
        expectSameCard(moved, Card(code));
        expectSameCard(source, Card(code));  // NOLINT(bugprone-use-after-move): a moved card is copied
    }
}

TEST(Card, ValueToNumber) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"K", 13},
        {"Q", 12},
        {"J", 11},
        {"A", 14},
        {"2", 2},
        {"3", 3},
        {"9", 9},
        {"10", 10},
        {" 7", 7},
        {"+5", 5},
        {"-3", -3},
        {"12abc", 12},
        {"010", 10},
        {"k", 0},
        {"K ", 0},
        {"", 0},
        // Beyond 32 bits, clamped at both ends; the ends themselves are kept.
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& [value, number] : cases) {
        SCOPED_TRACE("value \"" + value + "\"");
        EXPECT_EQ(Card::valueToNumber(value), number);
    }
}

}  // namespace
