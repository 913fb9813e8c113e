/*
 * Translates between games and their names, and names the start class of two card indices.
 */
#include "exact/Showdown.hpp"

#include <algorithm>

namespace exact {

std::optional<Game> gameNamed(std::string_view name) {
    if (name == "these") return Game::These;
    if (name == "standard") return Game::Standard;
    return std::nullopt;
}

std::string_view gameTitle(Game game) { return game == Game::Standard ? "standard poker" : "these rules"; }

std::string classOf(int first, int second) {
    constexpr const char* letters = "23456789TJQKA";
    const int high = std::max(first % numbersPerKind, second % numbersPerKind);
    const int low = std::min(first % numbersPerKind, second % numbersPerKind);
    std::string name{letters[high], letters[low]};
    // A pair gets no suffix. Indices 12 and 11 share kind 0 and give "AKs"; 12 and 24 differ in
    // kind and give "AKo".
    if (high != low) name += first / numbersPerKind == second / numbersPerKind ? 's' : 'o';
    return name;
}

}  // namespace exact
