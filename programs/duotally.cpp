// Every "C" or "S" card paired with every "D" or "H" card, in standard deck
// order, with the first player's chance of winning on the flop against one
// opponent.
#include "console/Program.hpp"
#include "lib/StartStatistics.hpp"

using console::ProgramInfo;
using console::ResultFile;
using console::runProgram;
using lib::isClubOrSpade;
using lib::isDiamondOrHeart;
using lib::runStartStatistics;
using lib::Start;

namespace {

constexpr ProgramInfo duotally{
    .name = "duotally",
    .summary =
        "The win chance on the flop against one opponent (1000 deals each) of the 676 starts "
        "of a C or S card with a D or H card, in a fixed order, and their average. exactodds check duotally "
        "(installed: holdem exactodds check duotally) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = "duotally.txt",
    .dialogue = false,
};

void printStart(ResultFile& results, const Start& start) {
    results.line(start.cardList, " ", start.winPercentage, "%");
}

int run() {
    return runStartStatistics({
        .info = duotally,
        .shuffled = false,
        .takesFirst = isClubOrSpade,
        .takesSecond = isDiamondOrHeart,
        .printStart = printStart,
        .isCorrect = nullptr,
    });
}

}  // namespace

int main(int argc, char** argv) { return runProgram(duotally, argc, argv, run); }
