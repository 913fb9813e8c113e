// The starts of duotally in random order, printing only those that win more
// than half of their flop deals; the summary still covers all of them.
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

// Built at compile time, with the name and result file taken from the catalog. The counts in the
// summary are plain text, 26 C or S cards times 26 D or H cards making 676, so they must be
// changed by hand if the catalog's starts change.
constexpr ProgramInfo duowinners{
    .name = catalog::nameOf(catalog::Program::Duowinners),
    .summary =
        "The 676 starts of a C or S card with a D or H card in random order, listing those "
        "that win more than half of their 1000 flop deals; the average covers all 676. exactodds check duowinners "
        "(installed: holdem exactodds check duowinners) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = catalog::entry(catalog::Program::Duowinners).resultFile,
    .dialogue = false,
};

void printStart(ResultFile& results, const Start& start) {
    // Strictly more than half: a start that wins 500 of 1000 deals stands at 50 and gets no line.
    if (start.winPercentage > 50) results.line(start.cardList, " ", start.winPercentage, catalog::lines::startSuffix);
}

int run() {
    // No rule for picking starts is judged here, so isCorrect is null, where duoworth passes
    // isCorrectlyHigh.
    return runStartStatistics({
        .info = duowinners,
        .shuffled = true,
        .takesFirst = takesFirstOf(catalog::startsOf(catalog::Program::Duowinners)),
        .takesSecond = takesSecondOf(catalog::startsOf(catalog::Program::Duowinners)),
        .printStart = printStart,
        .isCorrect = nullptr,
    });
}

}  // namespace

// run is handed over, not called, so runProgram decides when it starts.
int main(int argc, char** argv) { return runProgram(duowinners, argc, argv, run); }
