#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "Game.hpp"
#include "lib/ChipGame.hpp"

using namespace lib;

namespace {

constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();

}  // namespace

TEST(ChipGame, ZeroMeansTheDefaultRaise) {
    EXPECT_EQ(raiseFor(0), 20);
    EXPECT_EQ(raiseFor(35), 35);
    EXPECT_EQ(raiseFor(-5), -5);
    EXPECT_EQ(raiseFor(min32), min32);
}

TEST(ChipGame, RaiseIsAddedOrTakenAndHeldAtTheLimits) {
    struct Case {
        std::int32_t chips;
        std::int32_t raise;
        bool won;
        std::int32_t after;
    };
    const Case cases[] = {
        {1000, 20, true, 1020},
        {1000, 20, false, 980},
        {1000, -50, true, 950},
        {1000, -50, false, 1050},
        {10, 5000, false, -4990},
        {max32 - 5, 20, true, max32},
        {max32, max32, true, max32},
        {max32, max32, false, 0},
        {min32 + 5, 20, false, min32},
        {min32, max32, false, min32},
        {0, min32, true, min32},
        {0, min32, false, max32},            // -(-2^31) is past the largest value
        {-1000, min32, false, max32 - 999},  // but not from below zero
        {min32, min32, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chipsAfter(c.chips, c.raise, c.won), c.after) << c.chips << (c.won ? " + " : " - ") << c.raise;
    }
}

TEST(ChipGame, RaiseEntryAndWhatStaysForTheNextLineRead) {
    struct Case {
        std::string input;
        std::optional<std::int32_t> entry;
        std::optional<std::string> restOfLine;  // the first line read afterwards
    };
    const Case cases[] = {
        {"35\n\n", 35, ""},
        {"35xyz\n\n", 35, "xyz"},
        {"\n\n  \n-50 tail\n", -50, " tail"},
        {"2147483647\n", max32, ""},
        {"-2147483648\n", min32, ""},
        // Not a whole number in range: 0, and the line stays to be discarded.
        {"abc\n\n", 0, "abc"},
        {"2147483648\n", 0, ""},
        {"-99999999999x\n", 0, "x"},
        {"+\n", 0, ""},
        // A last line without a line end is an entry too.
        {"35", 35, std::nullopt},
        {"abc", 0, "abc"},
        {"99999999999", 0, std::nullopt},
        {"-", 0, std::nullopt},
        // Input ended before anything was typed.
        {"", std::nullopt, std::nullopt},
        {"\n\n \t\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.input + '"');
        std::istringstream in(c.input);
        EXPECT_EQ(readRaise(in), c.entry);
        if (!c.entry) continue;
        std::string line;
        if (c.restOfLine) {
            ASSERT_TRUE(std::getline(in, line));
            EXPECT_EQ(line, *c.restOfLine);
        } else {
            EXPECT_FALSE(std::getline(in, line));
        }
    }
}

TEST(ChipGame, UserInTheLastSeatWinsATieAndLosesToATieOfTheOthers) {
    // The card list names every card dealt, the last one first: seats 1 to 3
    // two cards each, then the flop. Equal numbers give bit-equal points.
    const std::string flop = "S9,DQ,CK,";
    struct Case {
        std::string cards;
        bool userWins;
    };
    const Case cases[] = {
        // Seats 1 and 3 hold 2 and 7, seat 2 holds 4 and 5: a tie for the best.
        {flop + "H7,S2,D5,C4,D7,C2", true},
        // Seats 1 and 2 tie above the user's 4 and 5.
        {flop + "D5,C4,H7,S2,D7,C2", false},
    };
    for (const auto& c : cases) {
        Game game(3);
        game.playTheFlop(c.cards);
        const Player snapshot = game.players.back();
        ASSERT_EQ(game.players[0].score.handName, "HighCard");
        EXPECT_EQ(userWon(game, snapshot), c.userWins) << c.cards << ": winner " << game.winner.name;
        EXPECT_EQ(chipsAfter(snapshot.chips, raiseFor(0), userWon(game, snapshot)), c.userWins ? 1020 : 980);
    }
}
