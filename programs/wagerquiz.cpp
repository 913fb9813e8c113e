// Bet-or-not quiz: deals two hole cards, draws them and asks whether to bet
// on them; the answer is judged against how often these cards win on the
// flop against one opponent (2000 simulated deals). Ends when input ends.
#include <iostream>
#include <string>

#include "CardGui.hpp"
#include "CardList.hpp"
#include "Game.hpp"
#include "catalog/Deals.hpp"
#include "console/Console.hpp"
#include "console/Program.hpp"
#include "lib/Quiz.hpp"
#include "simulate.hpp"

using console::endAtPrompt;
using console::ProgramInfo;
using console::runProgram;
using console::writeLines;
using lib::isRightBet;

namespace {

constexpr ProgramInfo wagerquiz{
    .name = catalog::nameOf(catalog::Program::Wagerquiz),
    .summary =
        "Bet-or-not quiz: shows two hole cards and asks whether to bet on them; the answer is "
        "judged against their win chance on the flop against one opponent (2000 deals).",
    .reads = "answers (y or n) from standard input, one per line, until input ends (Ctrl-D).",
    .resultFile = nullptr,
    .dialogue = true,
};

int run() {
    Game game(2);
    CardGui gui;
    std::string answer;
    while (true) {
        game.play("");
        const auto& cards = game.players.front().cards;
        writeLines(gui.renderCards(cards));
        std::cout << std::endl;

        const double percentage =
            simulate(cardListOf({cards[0].code, cards[1].code}), catalog::wagerquizDeals, 2, true);
        std::cout << "Bet? (y/n) " << std::flush;
        if (!std::getline(std::cin, answer)) return endAtPrompt();
        std::cout << (isRightBet(answer, percentage) ? "Correct: " : "Wrong: ") << percentage << "%" << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) { return runProgram(wagerquiz, argc, argv, run); }
