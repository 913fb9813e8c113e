// The engine's shuffle must be the standard random work, done with less
// effort: its shuffled positions for a seed are those that std::shuffle
// with a std::mt19937 of that seed leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>

#include "DeckOrder.hpp"

namespace {

using holdem::internal::DeckOrder;

DeckOrder standardShuffle(std::uint32_t seed) {
    DeckOrder order;
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    std::mt19937 engine(seed);
    std::shuffle(order.begin(), order.end(), engine);
    return order;
}

// Seeds walked through the whole 32-bit range, its ends included.
template <typename Check>
void forSeeds(Check check) {
    for (std::uint32_t i = 0; i < 20000; ++i) {
        check(i);
        check(0xffffffffu - i);
        check(i * 2654435761u);
    }
}

TEST(DeckOrder, ShufflesLikeMt19937) {
    int mismatches = 0;
    forSeeds([&](std::uint32_t seed) {
        if (holdem::internal::shuffledPositions(seed) != standardShuffle(seed) && ++mismatches <= 5)
            ADD_FAILURE() << "seed " << seed;
    });
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
