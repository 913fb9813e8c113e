#include "LazyMersenneTwister.hpp"

#include <algorithm>

namespace holdem::internal {

// The state is not zeroed first: no word is read before it is seeded.
LazyMersenneTwister::LazyMersenneTwister(std::uint32_t seed) : seeded_(1), next_(0), lazy_(true), lazyReady_(0) {
    state_[0] = seed;
    seedUpTo(shift + shuffleOutputs);
}

void LazyMersenneTwister::seedUpTo(std::size_t end) {
    std::uint32_t word = state_[seeded_ - 1];
    for (std::size_t i = seeded_; i < end; ++i) {
        word = 1812433253u * (word ^ (word >> 30)) + static_cast<std::uint32_t>(i);
        state_[i] = word;
    }
    seeded_ = end;
    if (lazy_) lazyReady_ = std::min(lazyOutputs, seeded_ - shift);
}

// The outputs drawn so far were computed without twisting: the first twist
// of all the words is the standard one.
void LazyMersenneTwister::completeFirstTwist() {
    seedUpTo(stateSize);
    twistAll();
    lazy_ = false;
    lazyReady_ = 0;
}

void LazyMersenneTwister::twistAll() {
    for (std::size_t i = 0; i < lazyOutputs; ++i) {
        state_[i] = twisted(state_[i], state_[i + 1], state_[i + shift]);
    }
    for (std::size_t i = lazyOutputs; i < stateSize - 1; ++i) {
        state_[i] = twisted(state_[i], state_[i + 1], state_[i - lazyOutputs]);
    }
    state_[stateSize - 1] = twisted(state_[stateSize - 1], state_[0], state_[shift - 1]);
}

LazyMersenneTwister::result_type LazyMersenneTwister::nextSlowly() {
    if (lazy_) {
        if (next_ < lazyOutputs) {
            // Beyond a shuffle's outputs, seed a few words ahead at a time.
            if (seeded_ <= next_ + shift) seedUpTo(std::min(stateSize, next_ + shift + 16));
            const std::size_t next = next_++;
            return tempered(twisted(state_[next], state_[next + 1], state_[next + shift]));
        }
        completeFirstTwist();
    }
    if (next_ >= stateSize) {
        twistAll();
        next_ = 0;
    }
    return tempered(state_[next_++]);
}

}  // namespace holdem::internal
