// Chip game in the blind: the user raises on the own hole cards alone, before
// seeing the flop, and wins or loses the raise on the deal.
#include "catalog/Programs.hpp"
#include "console/Program.hpp"
#include "lib/ChipGame.hpp"

using console::ProgramInfo;
using console::runProgram;
using lib::playChipGame;

namespace {

constexpr ProgramInfo stakeblind{
    .name = catalog::nameOf(catalog::Program::Stakeblind),
    .summary =
        "Chip game at a table of three: see only your hole cards, type a raise, and win it "
        "when your seat wins the deal (played to the flop), lose it otherwise.",
    .reads = "raises (whole numbers) and Enter from standard input until input ends (Ctrl-D).",
    .resultFile = nullptr,
    .dialogue = true,
};

int run() { return playChipGame({.flopBeforeRaise = false, .emptyLineAfterWinner = true}); }

}  // namespace

int main(int argc, char** argv) { return runProgram(stakeblind, argc, argv, run); }
