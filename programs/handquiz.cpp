// Name-the-hand quiz: deals one player a full hand, draws the five community
// cards and the two hole cards, lets the user type the best hand's name and
// shows the name and value the evaluator found. Enter asks for the next
// hand. Ends when input ends.
#include <iostream>
#include <string>

#include "CardGui.hpp"
#include "Game.hpp"
#include "catalog/Programs.hpp"
#include "console/Console.hpp"
#include "console/Program.hpp"
#include "lib/Quiz.hpp"

using console::ProgramInfo;
using console::runProgram;
using console::writeLines;
using lib::isRightHandName;

namespace {

constexpr ProgramInfo handquiz{
    .name = catalog::nameOf(catalog::Program::Handquiz),
    .summary =
        "Name-the-hand quiz: shows five community cards and two hole cards; type the best "
        "hand's name (e.g. OnePair), then Enter for the next hand.",
    .reads = "hand names and empty lines from standard input until input ends (Ctrl-D).",
    .resultFile = nullptr,
    .dialogue = true,
};

int run() {
    Game game(1);
    CardGui gui;
    std::string guess;
    std::string discarded;
    while (true) {
        game.play("");
        const Player& player = game.players.front();
        writeLines(gui.renderCards(game.communityCards));
        writeLines(gui.renderCards(player.cards));
        std::cout << std::endl;

        if (!std::getline(std::cin, guess)) return 0;
        if (isRightHandName(guess, player.score.handName)) std::cout << "Correct: ";
        std::cout << player.score.handName << " (" << player.score.points << ")" << std::endl;
        if (!std::getline(std::cin, discarded)) return 0;
    }
}

}  // namespace

int main(int argc, char** argv) { return runProgram(handquiz, argc, argv, run); }
