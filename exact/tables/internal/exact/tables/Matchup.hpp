#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/judges/Showdown.hpp"
#include "exact/tables/HandRanges.hpp"
#include "exact/tables/MatchupOdds.hpp"

// A question of versus as the engine counts it: the hands in seat order,
// the board and dead cards as card indices, the rules and how to count.
namespace exact::internal {

using exact::exactLimit;
using exact::MatchupOdds;
using exact::sampledDeals;
using exact::SeatOdds;
inline constexpr std::size_t listedDeals = 200000;
inline constexpr std::size_t mostHands = 6;

struct Matchup {
    RuleSet game = RuleSet::These;
    std::vector<HoleRange> hands;  // in seat order
    std::vector<int> board;
    std::vector<int> dead;
    int cards = 7;  // of each hand: 7, the board of five, or 5, the board of three
    Counting counting = Counting::Automatic;
    std::int64_t deals = sampledDeals;  // of an estimate
    std::optional<std::uint64_t> seed;  // of an estimate's draws, to repeat it
};

// The board cards a deal of the matchup shows: 5 or 3.
inline int boardSize(const Matchup& matchup) { return matchup.cards - 2; }

// The highest of the hands' values, how many hands hold it, and the last
// seat that does.
struct Highest {
    std::uint32_t value;
    std::size_t holders;
    std::size_t last;
};

inline Highest highestOf(const std::uint32_t* values, std::size_t hands) {
    Highest highest{values[0], 0, 0};
    for (std::size_t i = 1; i < hands; ++i) highest.value = std::max(highest.value, values[i]);
    for (std::size_t i = 0; i < hands; ++i) {
        if (values[i] != highest.value) continue;
        ++highest.holders;
        highest.last = i;
    }
    return highest;
}

// The counts of every deal of a matchup: per seat, the deals it held the
// highest value in, by the number of hands that held it (1: alone), and the
// pots it took under these rules (the last seat of the highest value takes
// it).
struct Tally {
    std::int64_t deals = 0;
    std::array<std::array<std::int64_t, mostHands + 1>, mostHands> held{};
    std::array<std::int64_t, mostHands> taken{};

    bool operator==(const Tally&) const = default;

    void add(const Tally& other) {
        deals += other.deals;
        for (std::size_t i = 0; i < mostHands; ++i) {
            for (std::size_t m = 0; m <= mostHands; ++m) held[i][m] += other.held[i][m];
            taken[i] += other.taken[i];
        }
    }

    // One showdown of the hands' values, counted `weight` times.
    void settle(const std::uint32_t* values, std::size_t hands, std::int64_t weight) {
        deals += weight;
        const auto [best, holders, last] = highestOf(values, hands);
        for (std::size_t i = 0; i < hands; ++i) {
            if (values[i] == best) held[i][holders] += weight;
        }
        taken[last] += weight;
    }
};

// The exact odds from counts of every deal, or of every deal with its
// share: `deals` in all, per seat `held[m]`, the deals it held the highest
// value in beside m - 1 other hands, and `taken`, the pots it took under
// these rules (the last seat of the highest value takes it); `counted`
// deals are said.
template <typename Counts>
MatchupOdds exactOdds(const Matchup& matchup, const Counts& tally, std::int64_t counted) {
    MatchupOdds odds{true, counted, {}};
    const auto deals = static_cast<double>(tally.deals);
    for (std::size_t i = 0; i < matchup.hands.size(); ++i) {
        double ties = 0;
        double share = 0;
        for (std::size_t m = 1; m <= mostHands; ++m) {
            const auto held = static_cast<double>(tally.held[i][m]);
            ties += m > 1 ? held : 0;
            const double part = matchup.game == RuleSet::Standard ? 1.0 / static_cast<double>(m) : 0;
            share += held * part;
        }
        const double wins = static_cast<double>(matchup.game == RuleSet::Standard ? tally.held[i][1] : tally.taken[i]);
        if (matchup.game != RuleSet::Standard) share = wins;
        odds.seats.push_back({100 * wins / deals, 100 * ties / deals, 100 * (share / deals), 0});
    }
    return odds;
}

}  // namespace exact::internal
