#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "LazyMersenneTwister.hpp"

// The least work of the random process that every shuffled deck must do: a
// default std::random_device built and drawn once, the MT19937 seeding
// steps that a 52-card std::shuffle reads (the engine's lazy generator does
// only those), and that shuffle. Nothing else.

// The order of 52 cards (positions 0 to 51) that std::shuffle with a
// std::mt19937 seeded with `seed` leaves.
inline std::array<std::uint8_t, 52> limitShuffle(std::uint32_t seed) {
    std::array<std::uint8_t, 52> order;
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    holdem::internal::LazyMersenneTwister outputs(seed);
    std::shuffle(order.begin(), order.end(), outputs);
    return order;
}

// One shuffled deck's random work. Returns the top card, so that nothing
// can be optimised away.
inline unsigned limitDeal() {
    std::random_device device;
    return limitShuffle(device())[0];
}
