// Chip game with the flop in view: the user sees the flop and the own hole
// cards, names a raise and wins or loses it on the deal.
#include "catalog/Programs.hpp"
#include "console/Program.hpp"
#include "lib/ChipGame.hpp"

using console::ProgramInfo;
using console::runProgram;
using lib::playChipGame;

namespace {

constexpr ProgramInfo stakeboard{
    .name = catalog::nameOf(catalog::Program::Stakeboard),
    .summary =
        "Chip game at a table of three: see the flop and your hole cards, type a raise, and "
        "win it when your seat wins the deal, lose it otherwise.",
    .reads = "raises (whole numbers) and Enter from standard input until input ends (Ctrl-D).",
    .resultFile = nullptr,
    .dialogue = true,
};

int run() { return playChipGame({.flopBeforeRaise = true, .emptyLineAfterWinner = false}); }

}  // namespace

int main(int argc, char** argv) { return runProgram(stakeboard, argc, argv, run); }
