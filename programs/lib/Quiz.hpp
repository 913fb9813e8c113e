#pragma once

#include <string>

namespace lib {

// Bet-or-not: only the answer's first character counts. "y" is right when the
// cards win more than half of their deals, "n" when they win less than half;
// any other answer, and every answer at exactly 50%, is wrong.
bool isRightBet(const std::string& answer, double winPercentage);

// Name-the-hand: right only when the whole guess is the hand name, letter
// for letter.
bool isRightHandName(const std::string& guess, const std::string& handName);

}  // namespace lib
