#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HandRanges.hpp"
#include "exact/MatchupOdds.hpp"
#include "exact/Showdown.hpp"

// Two to six hands against each other over the open cards: every deal
// counted, one board at a time, where that takes at most exactLimit steps
// (the boards walked times the work of each), otherwise a Monte Carlo
// estimate from the matchup's deals (--exact and --estimate choose).
// A range's pairs are dealt with chances in proportion to their shares
// (equal without weights), as far as the other hands leave them: a deal of
// pairs counts with the product of its pairs' shares.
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

// What is wrong with the matchup, in one line: a card given twice, more
// than five board cards, a hand its range cannot be dealt, no deal of the
// hands and the board from the cards left. Empty when it can be played.
// Decided in a bounded time, whatever the ranges and their order.
std::string matchupError(const Matchup& matchup);

// The odds of a matchup that can be played; a long question tells `report`
// of its work. Counting::Exact gives no deal (deals 0) where the deals
// would not fit 63 bits.
MatchupOdds matchupOdds(const Matchup& matchup, const WorkReport& report = {});
// The Monte Carlo estimate, whatever the number of deals. Two ranges or
// more draw one of the deals of their pairs from a list of them where
// there are at most `mostListed`; otherwise each its pair in turn, the
// deal weighted by the choices it had.
MatchupOdds sampledOdds(const Matchup& matchup, std::size_t mostListed = listedDeals);

}  // namespace exact::internal
