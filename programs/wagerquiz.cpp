// Bet-or-not quiz: deals two hole cards, draws them and asks whether to bet
// on them; the answer is judged against how often these cards win on the
// flop against one opponent (2000 simulated deals). Ends when input ends.
#include <iostream>
#include <string>

#include "CardGui.hpp"
#include "Console.hpp"
#include "Game.hpp"
#include "Quiz.hpp"
#include "simulate.hpp"

int main() {
    Game game(2);
    CardGui gui;
    std::string answer;
    while (true) {
        game.play("");
        const auto& cards = game.players.front().cards;
        writeLines(gui.renderCards(cards));
        std::cout << std::endl;

        const double percentage = simulate(cards[0].code + "," + cards[1].code, 2000, 2, true);
        std::cout << "Bet? (y/n) " << std::flush;
        if (!std::getline(std::cin, answer)) return 0;
        std::cout << (isRightBet(answer, percentage) ? "Correct: " : "Wrong: ") << percentage << "%" << std::endl;
    }
}
