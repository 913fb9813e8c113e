// Every ordered pair of two different cards in random order, with its start
// value and its chance of winning on the flop, judging whether "both cards 7
// or higher" picks the starts that win more than half of their deals.
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "console/Program.hpp"
#include "lib/StartStatistics.hpp"

using console::ProgramInfo;
using console::ResultFile;
using console::runProgram;
using lib::isCorrectlyHigh;
using lib::runStartStatistics;
using lib::Start;
using lib::startValue;
using lib::takesFirstOf;
using lib::takesSecondOf;

namespace {

constexpr ProgramInfo duoworth{
    .name = catalog::nameOf(catalog::Program::Duoworth),
    .summary =
        "All 2652 ordered two-card starts in random order, with a start value and the win "
        "chance on the flop (1000 deals each); how often \"both cards 7 or higher\" is right. exactodds check duoworth "
        "(installed: holdem exactodds check duoworth) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = catalog::entry(catalog::Program::Duoworth).resultFile,
    .dialogue = false,
};

void printStart(ResultFile& results, const Start& start) {
    const double value = startValue(start.first, start.second);
    results.consoleLine(start.cardList, " ", value, " ", start.winPercentage, catalog::lines::startSuffix);
    results.fileLine(start.cardList, " ", value, " ", start.winPercentage, catalog::lines::worthFileSuffix);
}

int run() {
    return runStartStatistics({
        .info = duoworth,
        .shuffled = true,
        .takesFirst = takesFirstOf(catalog::startsOf(catalog::Program::Duoworth)),
        .takesSecond = takesSecondOf(catalog::startsOf(catalog::Program::Duoworth)),
        .printStart = printStart,
        .isCorrect = isCorrectlyHigh,
    });
}

}  // namespace

int main(int argc, char** argv) { return runProgram(duoworth, argc, argv, run); }
