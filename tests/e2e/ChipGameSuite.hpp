#pragma once

// The checks that stakeboard and stakeblind share: one loop runs both
// programs, which differ only in their screens. Each program's test file
// instantiates the suite with its screens and holds the checks that only it
// has.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Card.hpp"

struct ChipGameProgram {
    std::string name;
    bool flopBeforeRaise;       // the first screen shows the flop above the hole cards
    bool emptyLineAfterWinner;  // an empty line follows the winner line
};

inline std::ostream& operator<<(std::ostream& out, const ChipGameProgram& program) { return out << program.name; }

class ChipGameDialogue : public testing::TestWithParam<ChipGameProgram> {};

// "Player 3 Chips: CHIPS Wins: WINS"
struct Status {
    std::int64_t chips = 0;
    int wins = 0;
};

// One deal as the two screens show it.
struct ChipDeal {
    Status before;                 // first screen
    std::vector<Card> flopBefore;  // first screen, when it shows the flop
    std::vector<Card> hole;
    bool answered = false;  // a raise was read and the second screen shown
    Status after;           // second screen
    std::vector<Card> flop;
    std::vector<Card> winnerCards;
    std::string winner;
    std::string winnerHand;
};

// Reads the whole output, screen by screen; throws a LayoutError at the
// first line out of the program's layout.
std::vector<ChipDeal> parseChipGame(const std::string& out, const ChipGameProgram& program);

// The program run on the input, with a clean exit.
std::vector<ChipDeal> runChipGame(const ChipGameProgram& program, const std::string& input);
