#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <random>
#include <type_traits>
#include <vector>

#include "LazyMersenneTwister.hpp"

namespace {

using holdem::internal::LazyMersenneTwister;

std::vector<std::uint32_t> seeds() {
    std::vector<std::uint32_t> result = {0u, 1u, 5489u, 0xffffffffu, 0x80000000u};
    std::random_device device;
    for (int i = 0; i < 40; ++i) result.push_back(device());
    return result;
}

static_assert(std::is_same_v<LazyMersenneTwister::result_type, std::mt19937::result_type>);

TEST(LazyMersenneTwister, RangeIsThatOfMt19937) {
    EXPECT_EQ(LazyMersenneTwister::min(), std::mt19937::min());
    EXPECT_EQ(LazyMersenneTwister::max(), std::mt19937::max());
}

// Up to each length the outputs agree; a copy taken there continues like the
// standard engine too, so the lazy part hands over its state correctly at
// the borders of the first block (227 outputs) and of the state (624).
TEST(LazyMersenneTwister, ProducesTheMt19937SequenceForAnySeed) {
    const int lengths[] = {1, 2, 226, 227, 228, 623, 624, 625, 1248, 1249, 3000};
    for (const std::uint32_t seed : seeds()) {
        for (const int length : lengths) {
            LazyMersenneTwister lazy(seed);
            std::mt19937 standard(seed);
            int mismatches = 0;
            for (int i = 0; i < length; ++i) mismatches += lazy() != standard();
            LazyMersenneTwister copy = lazy;
            std::mt19937 standardCopy = standard;
            for (int i = 0; i < 700; ++i) {
                const auto expected = standard();
                mismatches += lazy() != expected;
                mismatches += copy() != standardCopy();
            }
            EXPECT_EQ(mismatches, 0) << "seed " << seed << ", copied after " << length << " outputs";
        }
    }
}

// Seeds spread over the 32-bit range, beyond what a shuffle reads, across
// the output where the lazily seeded part ends (227) and a full state's
// worth.
TEST(LazyMersenneTwister, OutputsAreThoseOfMt19937ForSpreadSeeds) {
    for (std::uint32_t i = 0; i < 200; ++i) {
        const std::uint32_t seed = i * 2654435761u;
        LazyMersenneTwister outputs(seed);
        std::mt19937 standard(seed);
        int mismatches = 0;
        for (int k = 0; k < 1300; ++k) mismatches += outputs() != standard();
        EXPECT_EQ(mismatches, 0) << "seed " << seed;
    }
}

TEST(LazyMersenneTwister, ShufflesADeckLikeMt19937) {
    std::random_device device;
    for (std::size_t round = 0; round < 500; ++round) {
        const std::uint32_t seed =
            round < 4 ? std::array<std::uint32_t, 4>{0u, 1u, 5489u, 0xffffffffu}[round] : device();
        std::array<int, 52> lazyOrder;
        std::iota(lazyOrder.begin(), lazyOrder.end(), 0);
        std::array<int, 52> standardOrder = lazyOrder;
        LazyMersenneTwister lazy(seed);
        std::mt19937 standard(seed);
        std::shuffle(lazyOrder.begin(), lazyOrder.end(), lazy);
        std::shuffle(standardOrder.begin(), standardOrder.end(), standard);
        ASSERT_EQ(lazyOrder, standardOrder) << "seed " << seed;
        // The engines also end in the same place.
        ASSERT_EQ(lazy(), standard()) << "seed " << seed;
    }
}

}  // namespace
