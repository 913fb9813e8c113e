/*
 * Grades quiz answers by exact, case-sensitive comparison, so an answer starting with "Y" is wrong
 * whatever the win percentage.
 */
#include "lib/Quiz.hpp"

namespace lib {

bool isRightBet(const std::string& answer, double winPercentage) {
    if (answer.empty()) return false;
    if (answer.front() == 'y') return winPercentage > 50;
    if (answer.front() == 'n') return winPercentage < 50;
    return false;
}

bool isRightHandName(const std::string& guess, const std::string& handName) { return guess == handName; }

}  // namespace lib
