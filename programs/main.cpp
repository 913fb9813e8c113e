// The odds calculator: for every card list typed, seat 1's chance of winning
// on the flop against one, two and four opponents, 3000 deals each.
// Names on standard error the pieces of a card list that it ignored and the
// codes listed more than once. Ends when standard input ends.
#include <iostream>
#include <string>

#include "catalog/Deals.hpp"
#include "console/Console.hpp"
#include "console/Program.hpp"
#include "lib/CardListNote.hpp"
#include "simulate.hpp"

using console::endAtPrompt;
using console::ProgramInfo;
using console::reportError;
using console::runProgram;
using lib::ignoredPiecesNote;
using lib::repeatedCodesNote;

namespace {

constexpr ProgramInfo oddsCalculator{
    .name = catalog::nameOf(catalog::Program::Main),
    .summary =
        "Odds calculator: for each card list typed (e.g. S6,DA), the chance that these hole "
        "cards win on the flop against one, two and four opponents, 3000 deals each.",
    .reads = "card lists from standard input, one per line, until input ends (Ctrl-D).",
    .resultFile = nullptr,
    .dialogue = true,
};

int run() {
    struct Table {
        int players;
        const char* words;
    };
    constexpr Table tables[] = {
        {catalog::mainPlayers[0], "two"}, {catalog::mainPlayers[1], "three"}, {catalog::mainPlayers[2], "five"}};

    std::string cardList;
    while (true) {
        std::cout << "Write cards. E.g. S6,DA: " << std::flush;
        if (!std::getline(std::cin, cardList)) return endAtPrompt();
        for (const auto& note : {ignoredPiecesNote(cardList), repeatedCodesNote(cardList)}) {
            if (!note.empty()) reportError(oddsCalculator.name, note);
        }
        for (const auto& table : tables) {
            const double percentage = simulate(cardList, catalog::mainDeals, table.players, false);
            std::cout << percentage << "% with " << table.words << " players in the flop." << std::endl << std::endl;
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return runProgram(oddsCalculator, argc, argv, run); }
