#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>

// The least work of the random process that every shuffled deck must do: a
// default std::random_device built and drawn once, the MT19937 seeding
// steps that a 52-card std::shuffle reads, and that shuffle. Nothing else.

// The outputs of std::mt19937 seeded with `seed`, from seeding only the
// words they read: output k (k < 227) is the tempered twist of seeding words
// k, k + 1 and k + 397. A 52-card shuffle draws 26 outputs (a few more only
// when a draw is rejected, which is rare), so 423 words are seeded up front
// and any later one when it is read.
class ShuffleOutputs {
public:
    using result_type = std::mt19937::result_type;

    explicit ShuffleOutputs(std::uint32_t seed) : seed_(seed) {
        words_[0] = seed;
        seedUpTo(423);
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    result_type operator()() {
        if (!rest_ && next_ == 227) {
            // Past the part of the first twist that reads seeding words only.
            rest_.emplace(seed_);
            rest_->discard(227);
        }
        if (rest_) return (*rest_)();
        if (seeded_ <= next_ + 397) seedUpTo(next_ + 398);
        const std::uint32_t y = (words_[next_] & 0x80000000u) | (words_[next_ + 1] & 0x7fffffffu);
        std::uint32_t z = words_[next_ + 397] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
        ++next_;
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }

private:
    void seedUpTo(std::uint32_t end) {
        std::uint32_t word = words_[seeded_ - 1];
        for (std::uint32_t i = seeded_; i < end; ++i) {
            word = 1812433253u * (word ^ (word >> 30)) + i;
            words_[i] = word;
        }
        seeded_ = end;
    }

    std::uint32_t seed_;
    std::array<std::uint32_t, 624> words_;
    std::uint32_t seeded_ = 1;
    std::uint32_t next_ = 0;
    std::optional<std::mt19937> rest_;  // built only past output 227
};

// The order of 52 cards (positions 0 to 51) that std::shuffle with a
// std::mt19937 seeded with `seed` leaves.
inline std::array<std::uint8_t, 52> limitShuffle(std::uint32_t seed) {
    std::array<std::uint8_t, 52> order;
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    ShuffleOutputs outputs(seed);
    std::shuffle(order.begin(), order.end(), outputs);
    return order;
}

// One shuffled deck's random work. Returns the top card, so that nothing
// can be optimised away.
inline unsigned limitDeal() {
    std::random_device device;
    return limitShuffle(device())[0];
}
