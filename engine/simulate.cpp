#include "simulate.hpp"

#include <chrono>
#include <iostream>
#include <limits>

#include "CardLists.hpp"
#include "Game.hpp"

double simulate(std::string cardList, std::int32_t dealCount, std::int32_t playerCount, bool quiet) {
    // A monotonic clock: a wall-clock adjustment must not show up as a
    // negative or absurd elapsed time.
    const auto started = std::chrono::steady_clock::now();
    Game game(playerCount);
    // The same deals with the card list cut down to the cards it puts on top:
    // a long list is read once here instead of on every deal.
    const std::string listed = holdem::internal::shortestCardList(cardList);
    for (std::int32_t deal = 0; deal < dealCount; ++deal) game.playTheFlop(listed);
    if (!quiet) {
        for (const auto& player : game.players) {
            std::cout << player.winPercentage << "%";
            for (const auto& card : player.cards) std::cout << " " << card.code;
            std::cout << std::endl;
        }
    }
    const std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (!quiet) std::cout << "Executed " << dealCount << " simulations in " << elapsed << "Ms" << std::endl;
    return game.players.empty() ? std::numeric_limits<double>::quiet_NaN() : game.players.front().winPercentage;
}
