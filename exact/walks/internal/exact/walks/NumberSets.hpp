#pragma once

#include <array>
#include <cstddef>

#include "exact/vocabulary/Vocabulary.hpp"

// The community cards by their numbers alone: how many of each number.
namespace exact::internal {

using Numbers = std::array<int, numbersPerKind>;

// Every way to put `cards` community cards on the numbers from `from` up,
// at most four on one: each set of numbers once, `numbers` holding it
// while `visit` sees it (and restored after).
template <typename Visit>
void everyNumbers(int cards, int from, Numbers& numbers, const Visit& visit) {
    if (cards == 0) {
        visit(numbers);
        return;
    }
    for (int n = from; n < numbersPerKind; ++n) {
        if (numbers[static_cast<std::size_t>(n)] == 4) continue;
        ++numbers[static_cast<std::size_t>(n)];
        everyNumbers(cards - 1, n, numbers, visit);
        --numbers[static_cast<std::size_t>(n)];
    }
}

}  // namespace exact::internal
