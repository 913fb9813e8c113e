// Chip game with the flop in view: the user sees the flop and the own hole
// cards, names a raise and wins or loses it on the deal.
#include "ChipGame.hpp"

int main() { return playChipGame({.flopBeforeRaise = true, .emptyLineAfterWinner = false}); }
