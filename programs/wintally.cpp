// For each hand name, the share of two-player deals won with it: 100000 full
// deals (the showdown), then 100000 deals that stop after the flop.
#include <iostream>
#include <map>
#include <string>

#include "Game.hpp"
#include "catalog/Deals.hpp"
#include "catalog/ResultLines.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"
#include "console/ResultFile.hpp"

using console::ProgramInfo;
using console::repeatWithProgress;
using console::ResultFile;
using console::runProgram;

namespace {

constexpr ProgramInfo wintally{
    .name = catalog::nameOf(catalog::Program::Wintally),
    .summary =
        "The share of two-player deals won with each hand name, over 100000 full deals "
        "(the showdown) and 100000 deals that stop after the flop. exactodds "
        "check wintally (installed: holdem exactodds check wintally) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = catalog::entry(catalog::Program::Wintally).resultFile,
    .dialogue = false,
};

// Two passes of the same shape: each deal adds one to the name of the hand that won it, and the
// counts are then turned into percentages. A name that never wins is never put in the tally, so it
// gets no line, not even one with 0.
int run() {
    constexpr int deals = catalog::tallyDeals;

    for (const auto line : catalog::lines::tallyHeading) std::cout << line << std::endl;
    std::cout << std::endl;

    std::map<std::string, double> tally;
    Game game(catalog::tallyPlayers);
    ResultFile results(wintally.name, wintally.resultFile);

    repeatWithProgress(std::to_string(deals) + " full deals", deals, [&] {
        game.play("");
        tally[game.winner.score.handName] += 1;
    });
    // The map is sorted by name, so the lines keep the same order whichever hand won first. With
    // 100000 deals a count of 25000 comes out as 25.
    for (const auto& [handName, count] : tally) {
        results.line(handName, " ", count / static_cast<double>(deals) * 100, catalog::lines::showdownSuffix);
    }
    std::cout << std::endl;

    // Without this the flop pass would add to the showdown counts, and its shares would total 200
    // instead of 100.
    tally.clear();
    game = Game(catalog::tallyPlayers);
    repeatWithProgress(std::to_string(deals) + " flop deals", deals, [&] {
        game.playTheFlop("");
        tally[game.winner.score.handName] += 1;
    });
    for (const auto& [handName, count] : tally) {
        results.line(handName, " ", count / static_cast<double>(deals) * 100, catalog::lines::flopSuffix);
    }

    // What close() returns becomes the program's exit status.
    return results.close();
}

}  // namespace

int main(int argc, char** argv) { return runProgram(wintally, argc, argv, run); }
