#pragma once

#include <string>

#include "Card.hpp"
#include "catalog/Deals.hpp"
#include "console/Program.hpp"
#include "console/ResultFile.hpp"

namespace lib {

// Two-card starts against one opponent on the flop: every first card of an
// outer deck that a program takes is paired with every second card of a
// fresh inner deck that it takes, and each start is simulated over 1000 flop
// deals. The programs differ only in the StartProgram they run.

// One simulated start; its card list is the first card's code, a comma and
// the second card's code.
struct Start {
    Card first;
    Card second;
    std::string cardList;
    double winPercentage;
};

struct StartProgram {
    const console::ProgramInfo& info;  // its name and result file
    bool shuffled;                     // both decks shuffled, or in standard order
    bool (*takesFirst)(const Card& first);
    bool (*takesSecond)(const Card& first, const Card& second);
    // Prints the start line (or not) to the console and the result file.
    void (*printStart)(console::ResultFile& results, const Start& start);
    // Counts every start as correct or incorrect and ends with the count of
    // both; null when the program judges no starts.
    bool (*isCorrect)(const Start& start);
};

// Runs the whole program: the starts, the summary line and, for a judging
// program, the correct line. Returns the exit status.
int runStartStatistics(const StartProgram& program);

// The rules of the starts the catalog names.
bool (*takesFirstOf(catalog::Starts starts))(const Card& first);
bool (*takesSecondOf(catalog::Starts starts))(const Card& first, const Card& second);

// The rules of catalog::Starts::BlackWithRed and EveryOrderedPair, one at a
// time. First-card rule: kind "C" or "S".
bool isClubOrSpade(const Card& first);
// Second-card rule: kind "D" or "H".
bool isDiamondOrHeart(const Card& first, const Card& second);
// First-card rule that takes every card.
bool isAnyCard(const Card& first);
// Second-card rule: every card but the first card itself.
bool isOtherCard(const Card& first, const Card& second);

// The second card's number with the first card's number as hundredths:
// C7,DK gives 13.07.
double startValue(const Card& first, const Card& second);
// Both cards 7 or higher.
bool isHighStart(const Start& start);
// A high start that wins more than half of its deals.
bool isCorrectlyHigh(const Start& start);

}  // namespace lib
