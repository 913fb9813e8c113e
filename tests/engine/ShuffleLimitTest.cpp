// The benchmarks' limit must do the standard random work, only less of it:
// its shuffles are those of std::mt19937 driving std::shuffle. (Its
// generator is the engine's, whose outputs its own tests compare.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "limit.hpp"

namespace {

std::array<std::uint8_t, 52> standardShuffle(std::uint32_t seed) {
    std::array<std::uint8_t, 52> order;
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

TEST(ShuffleLimit, ShufflesLikeMt19937) {
    int mismatches = 0;
    forSeeds([&](std::uint32_t seed) {
        if (limitShuffle(seed) != standardShuffle(seed) && ++mismatches <= 5) ADD_FAILURE() << "seed " << seed;
    });
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
