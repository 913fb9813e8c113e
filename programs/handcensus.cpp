// For each hand name, the share of all hands dealt in 100000 full two-player
// deals that had it, winners and losers alike.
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

constexpr ProgramInfo handcensus{
    .name = catalog::nameOf(catalog::Program::Handcensus),
    .summary =
        "The share of each hand name among all hands dealt in 100000 full two-player deals, "
        "winners and losers alike. exactodds check handcensus (installed: holdem exactodds check handcensus) "
        "checks a run against the exact values.",
    .reads = "nothing.",
    .resultFile = catalog::entry(catalog::Program::Handcensus).resultFile,
    .dialogue = false,
};

int run() {
    constexpr int deals = catalog::tallyDeals;

    // The map keeps its keys sorted, so the result lines come out in the order of the hand names.
    // A name that no player was dealt gets no entry and therefore no line.
    std::map<std::string, double> tally;
    Game game(catalog::tallyPlayers);

    for (const auto line : catalog::lines::censusHeading) std::cout << line << std::endl;

    ResultFile results(handcensus.name, handcensus.resultFile);

    repeatWithProgress(std::to_string(deals) + " full deals", deals, [&] {
        game.play("");
        // A name seen for the first time enters the map at 0 before the 1 is added. Each deal adds
        // one count per player.
        for (const auto& player : game.players) tally[player.score.handName] += 1;
    });
    // The shares are of hands, not deals, so the count is divided by the players as well: 50000
    // counts in 100000 deals of two players give 50000 / 100000 / 2 * 100 = 25 percent, and all
    // lines together sum to 100.
    const double players = static_cast<double>(game.players.size());
    for (const auto& [handName, count] : tally) {
        results.line(handName, " ", count / static_cast<double>(deals) / players * 100, catalog::lines::censusSuffix);
    }

    return results.close();
}

}  // namespace

int main(int argc, char** argv) { return runProgram(handcensus, argc, argv, run); }
