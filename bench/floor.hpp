#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>

// The work every shuffled deck must do: one draw from a fresh
// std::random_device, a std::mt19937 seeded with it, std::shuffle of 52
// one-byte cards, and seven cards dealt. Returns a value of the dealt cards
// so that nothing can be optimised away.
inline unsigned floorDeal() {
    std::array<std::uint8_t, 52> cards;
    std::iota(cards.begin(), cards.end(), std::uint8_t{0});
    std::random_device device;
    std::mt19937 engine(device());
    std::shuffle(cards.begin(), cards.end(), engine);
    unsigned dealt = 0;
    for (std::size_t i = 0; i < 7; ++i) dealt = dealt * 31 + cards[i];
    return dealt;
}
