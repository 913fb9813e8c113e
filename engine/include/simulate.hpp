#pragma once

#include <cstdint>
#include <string>

// Plays dealCount flop-only deals with cardList on top of the deck (two
// codes become seat 1's hole cards) on a fresh table of playerCount seats
// and returns seat 1's win percentage, which covers all deals but the last.
// Unless quiet, prints each seat's percentage with its last hole cards and
// "Executed N simulations in MMs".
double simulate(std::string cardList, std::int32_t dealCount, std::int32_t playerCount, bool quiet);
