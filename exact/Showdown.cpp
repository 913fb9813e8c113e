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

std::string classOf(int first, int second) {
    const int high = std::max(first % numbersPerKind, second % numbersPerKind);
    const int low = std::min(first % numbersPerKind, second % numbersPerKind);
    std::string name{rankLetters[static_cast<std::size_t>(high)], rankLetters[static_cast<std::size_t>(low)]};
    if (high != low) name += first / numbersPerKind == second / numbersPerKind ? 's' : 'o';
    return name;
}

}  // namespace exact
