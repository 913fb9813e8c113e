#pragma once

// The evaluator's entry for the deal, beside Score: a hand judged from the
// deck positions of its cards. Defined with the hand rules, in Score.cpp.

#include <cstddef>

#include "DeckTexts.hpp"
#include "Score.hpp"

namespace holdem::internal {

// Sets handName and points of a Score whose cards are (or are about to be)
// the distinct deck cards at `positions`, its two player cards first: what
// calculate sets, read from the positions instead of the cards.
void judgeDeckHand(Score& score, const DeckPosition* positions, std::size_t count);

}  // namespace holdem::internal
