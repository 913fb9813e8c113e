#pragma once

#include <array>
#include <cstdint>

// A random bit generator whose output is, number for number, that of
// std::mt19937 seeded with the same value.
//
// Seeding std::mt19937 fills all 624 state words and its first call twists
// all of them, yet a 52-card shuffle reads only 26 outputs. Output k of the
// first block (k < 227) depends only on seeding words k, k + 1 and k + 397,
// so this engine seeds, when it is built, the 423 words those 26 outputs
// read, and runs the first twist only as far as the outputs drawn so far;
// later outputs seed further words as they need them. From output 227 on it
// completes the state and continues exactly as the standard engine does.
class LazyMersenneTwister {
public:
    using result_type = std::uint_fast32_t;  // as std::mt19937

    explicit LazyMersenneTwister(std::uint32_t seed);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    result_type operator()();

private:
    static constexpr int stateSize = 624;
    static constexpr int shift = 397;
    static constexpr int lazyOutputs = stateSize - shift;  // 227
    // The outputs that a 52-card std::shuffle draws (one per two cards),
    // whose seeding words the constructor fills in at once.
    static constexpr int shuffleOutputs = 26;

    void seedUpTo(int end);
    void completeFirstTwist();
    void twistAll();

    std::array<std::uint32_t, stateSize> state_;
    int seeded_;  // state_[0, seeded_) hold seeding (or already twisted) words
    int next_;    // index of the next output within the current block
    bool lazy_;   // still inside the first block's lazy part
};
