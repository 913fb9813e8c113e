#pragma once

#include <array>
#include <cstdint>

#include "exact/tables/Matchup.hpp"

// Hands of one given pair each, counted over the boards' numbers: every set
// of boards that differ only by the kinds of their cards is judged once,
// weighted by the boards that deal it, each hand by the numbers of its
// cards alone. Only the boards on which a hand can hold five cards of one
// kind or more, where its rank may come from that kind, are judged by their
// cards, and stand apart from the sets by numbers.
namespace exact::internal {

// Whether every hand of the matchup is one given pair.
bool handsFixed(const Matchup& matchup);

// Per seat, the deals it held the highest value in, by the number of hands
// that held it (1: alone), and the pots it took under these rules (the last
// seat of the highest value takes it).
struct FixedCounts {
    std::int64_t deals = 0;
    std::array<std::array<std::int64_t, mostHands + 1>, mostHands> held{};
    std::array<std::int64_t, mostHands> taken{};

    bool operator==(const FixedCounts&) const = default;

    // One showdown of the hands' values, counted `weight` times.
    void settle(const std::uint32_t* values, std::size_t hands, std::int64_t weight);
};

// The counts of every board the open cards complete, for a matchup whose
// hands are fixed and that can be played.
FixedCounts fixedCounts(const Matchup& matchup);

// The exact odds of such a matchup: from fixedCounts, the odds a count of
// every board gives.
MatchupOdds fixedOdds(const Matchup& matchup);

}  // namespace exact::internal
