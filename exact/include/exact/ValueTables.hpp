#pragma once

#include <ostream>
#include <string_view>

#include "exact/ExactValues.hpp"
#include "exact/PairTally.hpp"

// The exact values as exactodds prints them: one table per program, the
// lines named as the program names them, in aligned columns.
namespace exact {

// One block of a program's table: its title, then a line per value with
// its exact mean and standard deviation.
void printBlock(std::string_view program, const ExactBlock& block, std::ostream& out);

// The seven-card hands of each name, RoyalFlush down, from the tally of
// the hole pairs of every board (each hand counted once for each of its 21
// pairs): the counts behind handcensus' shares.
void printSevenCardHands(const PairTally& boards, std::ostream& out);

// Prints one statistics program's table; false for any other name.
bool printValues(std::string_view program, std::ostream& out);

}  // namespace exact
