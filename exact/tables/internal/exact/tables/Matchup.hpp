#pragma once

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

}  // namespace exact::internal
