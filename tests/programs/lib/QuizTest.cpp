/*
 * Checks the two judgements of the quiz, a bet on whether a percentage lies above or below fifty
 * and a guess at a hand's name, with plain values and no game played.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cards.hpp"
#include "lib/Quiz.hpp"

using namespace lib;

TEST(Quiz, BetIsJudgedByTheFirstCharacterAgainstFifty) {
    struct Case {
        std::string answer;
        bool above;    // right at 50.5
        bool exactly;  // right at 50
        bool below;    // right at 49.5
    };
    // At exactly 50 no answer is right, neither "y" nor "n". Only a small first letter counts, so
    // "nope" is judged as "n", while "Y" and " y" lose at each percentage.
    const Case cases[] = {
        {"y", true, false, false},    {"n", false, false, true},   {"yes", true, false, false},
        {"nope", false, false, true}, {"Y", false, false, false},  {"N", false, false, false},
        {"", false, false, false},    {" y", false, false, false}, {"x", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRightBet(c.answer, 50.5), c.above) << '"' << c.answer << "\" at 50.5";
        EXPECT_EQ(isRightBet(c.answer, 50), c.exactly) << '"' << c.answer << "\" at 50";
        EXPECT_EQ(isRightBet(c.answer, 49.5), c.below) << '"' << c.answer << "\" at 49.5";
    }
}

TEST(Quiz, HandNameMustMatchExactly) {
    for (const auto& guess : handNames) {
        for (const auto& handName : handNames) EXPECT_EQ(isRightHandName(guess, handName), guess == handName) << guess;
    }
    // Case, blanks and a carriage return left over from a CRLF line end each spoil the match.
    for (const std::string guess :
         {"onepair", "ONEPAIR", "One Pair", "OnePair ", " OnePair", "OnePair\r", "", "TwoPair"}) {
        EXPECT_FALSE(isRightHandName(guess, "OnePair")) << '"' << guess << '"';
    }
}
