// For each hand name, the share of two-player deals won with it: 100000 full
// deals (the showdown), then 100000 deals that stop after the flop.
#include <iostream>
#include <map>
#include <string>

#include "Game.hpp"
#include "console/Program.hpp"
#include "console/Progress.hpp"
#include "console/ResultFile.hpp"

using console::ProgramInfo;
using console::repeatWithProgress;
using console::ResultFile;
using console::runProgram;

namespace {

constexpr ProgramInfo wintally{
    .name = "wintally",
    .summary =
        "The share of two-player deals won with each hand name, over 100000 full deals "
        "(the showdown) and 100000 deals that stop after the flop. exactodds "
        "check wintally (installed: holdem exactodds check wintally) checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = "wintally.txt",
    .dialogue = false,
};

int run() {
    constexpr int deals = 100000;

    std::cout << "Statistics on how big the chance is you'll end up winning with certain score" << std::endl;
    std::cout << "Lower percentage is better to bet on. High percentage is chance you'll win with this score"
              << std::endl;
    std::cout << std::endl;

    std::map<std::string, double> tally;
    Game game(2);
    ResultFile results(wintally.name, wintally.resultFile);

    repeatWithProgress(std::to_string(deals) + " full deals", deals, [&] {
        game.play("");
        tally[game.winner.score.handName] += 1;
    });
    for (const auto& [handName, count] : tally) {
        results.line(handName, " ", count / static_cast<double>(deals) * 100, "% in the showdown");
    }
    std::cout << std::endl;

    tally.clear();
    game = Game(2);
    repeatWithProgress(std::to_string(deals) + " flop deals", deals, [&] {
        game.playTheFlop("");
        tally[game.winner.score.handName] += 1;
    });
    for (const auto& [handName, count] : tally) {
        results.line(handName, " ", count / static_cast<double>(deals) * 100, "% in the flop");
    }

    return results.close();
}

}  // namespace

int main(int argc, char** argv) { return runProgram(wintally, argc, argv, run); }
