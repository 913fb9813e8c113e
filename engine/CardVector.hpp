#pragma once

#include <cstddef>
#include <vector>

#include "Card.hpp"

// Makes `to` hold cardAt(0) ... cardAt(count - 1). The cards it already holds
// are assigned over instead of being destroyed and built again, which is
// what keeps a deal cheap: the vectors of a table hold about as many cards
// from one deal to the next.
template <typename CardAt>
void assignCards(std::vector<Card>& to, std::size_t count, CardAt cardAt) {
    if (to.size() > count) to.erase(to.begin() + static_cast<std::ptrdiff_t>(count), to.end());
    for (std::size_t i = 0; i < to.size(); ++i) to[i] = cardAt(i);
    for (std::size_t i = to.size(); i < count; ++i) to.push_back(cardAt(i));
}
