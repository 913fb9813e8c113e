// Every "C" or "S" card paired with every "D" or "H" card, in standard deck
// order, with the first player's chance of winning on the flop against one
// opponent.
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "console/Program.hpp"
#include "lib/StartStatistics.hpp"

using console::ProgramInfo;
using console::ResultFile;
using console::runProgram;
using lib::runStartStatistics;
using lib::Start;
using lib::takesFirstOf;
using lib::takesSecondOf;

namespace {

constexpr ProgramInfo duotally{
    .name = catalog::nameOf(catalog::Program::Duotally),
    .summary =
        "The win chance on the flop against one opponent (1000 deals each) of the 676 starts "
        "of a C or S card with a D or H card, in a fixed order, and their average. exactodds check duotally "
        "(installed: holdem exactodds check duotally) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = catalog::entry(catalog::Program::Duotally).resultFile,
    .dialogue = false,
};

void printStart(ResultFile& results, const Start& start) {
    results.line(start.cardList, " ", start.winPercentage, catalog::lines::startSuffix);
}

int run() {
    return runStartStatistics({
        .info = duotally,
        .shuffled = false,
        .takesFirst = takesFirstOf(catalog::startsOf(catalog::Program::Duotally)),
        .takesSecond = takesSecondOf(catalog::startsOf(catalog::Program::Duotally)),
        .printStart = printStart,
        .isCorrect = nullptr,
    });
}

}  // namespace

int main(int argc, char** argv) { return runProgram(duotally, argc, argv, run); }
