// Chip game in the blind: the user raises on the own hole cards alone, before
// seeing the flop, and wins or loses the raise on the deal.
#include "ChipGame.hpp"

int main() { return playChipGame({.flopBeforeRaise = false, .emptyLineAfterWinner = true}); }
