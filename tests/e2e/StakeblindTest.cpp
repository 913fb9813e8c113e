// stakeblind: only the hole cards are shown before the raise, and an empty
// line follows the winner line; the shared checks read its screens so.
#include <gtest/gtest.h>

#include "ChipGameSuite.hpp"

INSTANTIATE_TEST_SUITE_P(Stakeblind, ChipGameDialogue, testing::Values(ChipGameProgram{"stakeblind", false, true}));
