#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace holdem::internal {

// A random bit generator whose output is, number for number, that of
// std::mt19937 seeded with the same value.
//
// Seeding std::mt19937 fills all 624 state words and its first call twists
// all of them, yet a 52-card shuffle reads only 26 outputs. Output k of the
// first block (k < 227) depends only on seeding words k, k + 1 and k + 397,
// so this engine seeds, when it is built, the 423 words those 26 outputs
// read, and computes each such output from them without twisting the state;
// later outputs seed further words as they need them. From output 227 on it
// runs the first twist, then continues exactly as the standard engine does.
class LazyMersenneTwister {
public:
    using result_type = std::uint_fast32_t;  // as std::mt19937

    explicit LazyMersenneTwister(std::uint32_t seed);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    // The outputs a shuffle draws take the inline path; a call for each
    // would cost about a tenth of the shuffle.
    result_type operator()() {
        if (next_ < lazyReady_) {
            const std::size_t next = next_++;
            return tempered(twisted(state_[next], state_[next + 1], state_[next + shift]));
        }
        return nextSlowly();
    }

private:
    static constexpr std::size_t stateSize = 624;
    static constexpr std::size_t shift = 397;
    static constexpr std::size_t lazyOutputs = stateSize - shift;  // 227
    // The outputs that a 52-card std::shuffle draws (one per two cards),
    // whose seeding words the constructor fills in at once.
    static constexpr std::size_t shuffleOutputs = 26;

    static constexpr std::uint32_t upperMask = 0x80000000u;
    static constexpr std::uint32_t lowerMask = 0x7fffffffu;
    static constexpr std::uint32_t matrixA = 0x9908b0dfu;

    static std::uint32_t twisted(std::uint32_t current, std::uint32_t following, std::uint32_t distant) {
        const std::uint32_t y = (current & upperMask) | (following & lowerMask);
        return distant ^ (y >> 1) ^ ((y & 1u) != 0 ? matrixA : 0u);
    }

    static std::uint32_t tempered(std::uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

    // Any other output: seeding further words, completing the first twist,
    // or twisting the whole state again.
    result_type nextSlowly();
    void seedUpTo(std::size_t end);
    void completeFirstTwist();
    void twistAll();

    std::array<std::uint32_t, stateSize> state_;
    std::size_t seeded_;  // state_[0, seeded_) hold seeding (or already twisted) words
    std::size_t next_;    // index of the next output within the current block
    bool lazy_;           // still inside the first block's lazy part
    // While lazy_, the outputs before this index have their words seeded and
    // take the inline path; 0 otherwise.
    std::size_t lazyReady_;
};

}  // namespace holdem::internal
