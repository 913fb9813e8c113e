/*
 * Translates between games and their names, and maps two card indices to the label of their
 * starting class.
 */
#include "exact/Showdown.hpp"

#include <algorithm>

#include "exact/Vocabulary.hpp"

namespace exact {

std::optional<Game> gameNamed(std::string_view name) {
    if (name == "these") return Game::These;
    if (name == "standard") return Game::Standard;
    return std::nullopt;
}

std::string_view gameTitle(Game game) { return game == Game::Standard ? "standard poker" : "these rules"; }

// The order of the cards does not matter: 0 and 25 give high 12, low 0, not suited.
std::string classOf(int first, int second) {
    const int high = std::max(first % numbersPerKind, second % numbersPerKind);
    const int low = std::min(first % numbersPerKind, second % numbersPerKind);
    return classLabel(high, low, first / numbersPerKind == second / numbersPerKind);
}

}  // namespace exact
