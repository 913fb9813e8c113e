/*
 * Labels two card indices by their numbers, higher first, and whether their kinds match, so their
 * order doesn't matter.
 */
#include "exact/judges/Showdown.hpp"

#include <algorithm>

#include "exact/vocabulary/Vocabulary.hpp"

namespace exact {

std::string classOf(int first, int second) {
    // The remainder drops the kind: indices 12 and 25 both give 12, the ace.
    const int high = std::max(first % numbersPerKind, second % numbersPerKind);
    const int low = std::min(first % numbersPerKind, second % numbersPerKind);
    return classLabel(high, low, first / numbersPerKind == second / numbersPerKind);
}

}  // namespace exact
