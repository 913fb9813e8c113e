#pragma once

#include <random>

#include "DeckOrder.hpp"

// The least work of the random process that every shuffled deck must do: a
// default std::random_device built and drawn once, and the engine's
// shuffled positions for that seed (the MT19937 seeding steps that a
// 52-card std::shuffle reads, and that shuffle). Nothing else.

// One shuffled deck's random work. Returns the top card, so that nothing
// can be optimised away.
inline unsigned limitDeal() {
    std::random_device device;
    return holdem::internal::shuffledPositions(device())[0];
}
